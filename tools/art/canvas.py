"""A small supersampled painter: shapes are drawn hard-edged at a multiple of the target size and
averaged down, which gives clean anti-aliasing without depending on any anti-aliasing of PIL's own.

Coordinates are in target pixels (floats welcome); a pixel spans [x, x + 1).
"""

import math

from PIL import Image, ImageChops, ImageDraw

_resampling = getattr(Image, "Resampling", Image)


def rgba(colour, alpha=255):
    if len(colour) == 4:
        return tuple(colour)
    return (colour[0], colour[1], colour[2], alpha)


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0), scale=4):
        self.width = width
        self.height = height
        self.scale = scale
        self.image = Image.new("RGBA", (width * scale, height * scale), rgba(background))

    def _p(self, value):
        return value * self.scale

    def _blank(self):
        return Image.new("L", self.image.size, 0)

    # Masks: 255 inside the shape, 0 outside, at the supersampled size.

    def ellipseMask(self, cx, cy, rx, ry):
        mask = self._blank()
        ImageDraw.Draw(mask).ellipse(
            [self._p(cx - rx), self._p(cy - ry), self._p(cx + rx) - 1, self._p(cy + ry) - 1],
            fill=255)
        return mask

    def polygonMask(self, points):
        mask = self._blank()
        ImageDraw.Draw(mask).polygon([(self._p(x), self._p(y)) for x, y in points], fill=255)
        return mask

    def roundedRectMask(self, x0, y0, x1, y1, radius):
        mask = self._blank()
        ImageDraw.Draw(mask).rounded_rectangle(
            [self._p(x0), self._p(y0), self._p(x1) - 1, self._p(y1) - 1],
            radius=self._p(radius), fill=255)
        return mask

    def strokeMask(self, points, width, closed=False):
        """A polyline with round joins and round caps."""
        mask = self._blank()
        draw = ImageDraw.Draw(mask)
        pts = [(self._p(x), self._p(y)) for x, y in points]
        if closed:
            pts = pts + [pts[0]]
        w = max(1, int(round(self._p(width))))
        if len(pts) > 1:
            draw.line(pts, fill=255, width=w, joint="curve")
        r = self._p(width) / 2
        ends = pts if closed else [pts[0], pts[-1]]
        for x, y in ends:
            draw.ellipse([x - r, y - r, x + r - 1, y + r - 1], fill=255)
        return mask

    # Painting: a mask (optionally cut by a clip mask) is filled with a colour or a full-size image.

    def fill(self, mask, paint, clip=None, alpha=255):
        if clip is not None:
            mask = ImageChops.multiply(mask, clip)
        if isinstance(paint, Image.Image):
            self.image.paste(paint, (0, 0), mask)
        else:
            self.image.paste(rgba(paint, alpha), (0, 0) + self.image.size, mask)

    def blend(self, mask, colour, opacity, clip=None):
        """Lays a translucent colour over what is there (used for fading shapes on opaque art)."""
        if clip is not None:
            mask = ImageChops.multiply(mask, clip)
        mask = mask.point(lambda v: (v * opacity + 127) // 255)
        self.image.paste(rgba(colour), (0, 0) + self.image.size, mask)

    def verticalGradient(self, y0, y1, stops):
        """A full-size image whose colour runs through stops [(t, colour), ...] from y0 to y1."""
        h = self.image.size[1]
        column = Image.new("RGBA", (1, h))
        for row in range(h):
            y = (row + 0.5) / self.scale
            t = 0.0 if y1 == y0 else min(1.0, max(0.0, (y - y0) / (y1 - y0)))
            column.putpixel((0, row), rgba(gradientAt(stops, t)))
        return column.resize(self.image.size, _resampling.NEAREST)

    def result(self):
        return self.image.resize((self.width, self.height), _resampling.BOX)


def gradientAt(stops, t):
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return tuple(int(a + (b - a) * u + 0.5) for a, b in zip(rgba(c0), rgba(c1)))
    return rgba(stops[-1][1])


def ease(t):
    """Smooth start and stop for every movement."""
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def arc(cx, cy, rx, ry, start, end, steps=24):
    """Points on an elliptical arc, angles in degrees, y down."""
    out = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out
