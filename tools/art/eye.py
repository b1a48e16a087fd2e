"""The sentinel: one large, friendly eye. Every animation and the icon draw it through eyeShape and
drawEye, so they stay one family."""

from dataclasses import dataclass

import colours as c


@dataclass
class EyePose:
    lookX: float = 0.0  # -1 left .. 1 right
    lookY: float = 0.0  # -1 up .. 1 down
    closure: float = 0.0  # 0 open .. 1 shut
    brow: float = 0.0  # lift of the brow in eye heights
    happy: float = 0.0  # 1 turns a shut eye into a smiling arc (a wink)


def _curve(cx, cy, w, h, factor, steps=40, power=0.72):
    pts = []
    for i in range(steps + 1):
        t = -1 + 2 * i / steps
        pts.append((cx + w * t, cy + h * factor * (1 - t * t) ** power))
    return pts


def eyeShape(cx, cy, w, h, closure=0.0, happy=0.0):
    """The outline of the eye and of its opening between the lids.

    The upper lid comes down and the lower lid a little up, meeting on a gently sagging line, so a
    closed eye reads as resting rather than as a slit. A happy closure meets on an upward arc."""
    upper = _curve(cx, cy, w, h, -1.0)
    lower = _curve(cx, cy, w, h, 0.82)
    meet = _curve(cx, cy, w, h, 0.30 - 0.75 * happy)
    openUpper = [(x, y + (m - y) * closure) for (x, y), (_, m) in zip(upper, meet)]
    openLower = [(x, y + (m - y) * closure) for (x, y), (_, m) in zip(lower, meet)]
    return upper, lower, openUpper, openLower


def drawEye(canvas, cx, cy, w, h, pose, stroke=None, lid=c.kLid, iris=c.kIris, brow=True,
            outline=c.kInk):
    stroke = stroke if stroke is not None else max(1.2, h * 0.11)
    upper, lower, openUpper, openLower = eyeShape(cx, cy, w, h, pose.closure, pose.happy)
    whole = upper + lower[::-1]
    if pose.happy > 0 and pose.closure >= 0.999:
        # A smiling shut eye is only its arc, a little bolder than the outline.
        smile = []
        for i in range(33):
            t = -1 + 2 * i / 32
            smile.append((cx + w * 0.66 * t, cy + h * 0.22 - h * 0.62 * (1 - t * t) ** 0.8))
        canvas.fill(canvas.strokeMask(smile, stroke * 1.6), c.kInk)
        whole = None

    if whole is not None:
        canvas.fill(canvas.polygonMask(whole), lid)
    if whole is not None and pose.closure < 0.999:
        opening = canvas.polygonMask(openUpper + openLower[::-1])
        canvas.fill(opening, c.kWhite)
        ri = h * 0.66
        ix = cx + pose.lookX * w * 0.42
        iy = cy + h * 0.05 + pose.lookY * h * 0.32
        canvas.fill(canvas.ellipseMask(ix, iy, ri, ri), c.kIrisDark if iris == c.kIris else iris,
                    clip=opening)
        canvas.fill(canvas.ellipseMask(ix, iy, ri * 0.80, ri * 0.80), iris, clip=opening)
        pr = ri * 0.46
        canvas.fill(canvas.ellipseMask(ix, iy, pr, pr), c.kInk, clip=opening)
        canvas.fill(canvas.ellipseMask(ix - ri * 0.30, iy - ri * 0.34, ri * 0.22, ri * 0.22),
                    c.kWhite, clip=opening)
        canvas.fill(canvas.ellipseMask(ix + ri * 0.30, iy + ri * 0.30, ri * 0.10, ri * 0.10),
                    c.kWhite, clip=opening)
    if whole is not None:
        if pose.closure > 0.001:
            canvas.fill(canvas.strokeMask(openUpper, stroke * 0.85), c.kInk)
        if outline is not None:
            canvas.fill(canvas.strokeMask(whole, stroke, closed=True), outline)

    if brow:
        lift = h * (0.42 + pose.brow)
        pts = []
        for i in range(17):
            t = -1 + 2 * i / 16
            pts.append((cx + w * 0.62 * t, cy - h - lift + h * 0.22 * t * t))
        canvas.fill(canvas.strokeMask(pts, stroke * 1.05), c.kInk)
