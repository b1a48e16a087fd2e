"""Maps anti-aliased frames onto one small GIF palette.

Art drawn from a few flat colours only ever shows those colours and blends of two of them along the
edges, so the palette is exactly that: the flat colours, then evenly spaced steps between every
pair. The flat colours stay exact, which keeps the page colour of the animations identical to the
page colour of the window.
"""


def rampPalette(baseColours, limit=256):
    base = []
    for colour in baseColours:
        if colour not in base:
            base.append(tuple(colour))
    pairs = [(a, b) for i, a in enumerate(base) for b in base[i + 1:]]
    steps = (limit - len(base)) // len(pairs) if pairs else 0
    palette = list(base)
    for a, b in pairs:
        for s in range(1, steps + 1):
            t = s / (steps + 1)
            colour = tuple(int(x + (y - x) * t + 0.5) for x, y in zip(a, b))
            if colour not in palette:
                palette.append(colour)
    return palette[:limit]


class Quantiser:
    def __init__(self, palette):
        self.palette = palette
        self.cache = {}

    def index(self, rgb):
        found = self.cache.get(rgb)
        if found is None:
            r, g, b = rgb
            best = None
            for i, (pr, pg, pb) in enumerate(self.palette):
                # Weighted towards green, the channel the eye resolves best.
                d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
                if best is None or d < best:
                    best, found = d, i
            self.cache[rgb] = found
        return found

    def frame(self, image):
        return bytes(self.index(p) for p in image.convert("RGB").getdata())
