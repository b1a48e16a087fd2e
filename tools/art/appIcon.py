"""The program icon: the sentinel's eye, white on a round title-coloured badge so that it reads on
light and dark task bars alike. Drawn anew for every size; small sizes drop the fine detail."""

import colours as c
from canvas import Canvas
from colours import mix
from eye import EyePose, drawEye

kIconSizes = (16, 22, 24, 32, 48, 64, 128, 256)
kWindowsIconSize = 80


def renderIcon(size):
    scale = 16 if size <= 24 else 8 if size <= 64 else 4
    canvas = Canvas(size, size, scale=scale)
    small = size < 32
    margin = 0.5 if small else size * 0.03
    r = size / 2 - margin
    cx = cy = size / 2
    badge = canvas.ellipseMask(cx, cy, r, r)
    body = canvas.verticalGradient(cy - r, cy + r, [(0.0, mix(c.kTitleBar, c.kWhite, 0.18)),
                                                    (1.0, c.kTitleBarDark)])
    if small:
        canvas.fill(badge, body)
    else:
        # A rim that is light at the top and melts into the body towards the bottom gives the
        # badge some roundness at the sizes where it shows.
        rim = max(1.0, size / 40)
        canvas.fill(badge, canvas.verticalGradient(cy - r, cy + r, [
            (0.0, mix(c.kTitleBar, c.kWhite, 0.42)), (0.55, mix(c.kTitleBar, c.kWhite, 0.10)),
            (1.0, c.kTitleBarDark)]))
        canvas.fill(canvas.ellipseMask(cx, cy, r - rim, r - rim), body)

    # Small sizes get a larger eye with a solid dark iris and no outline: fine rings only blur
    # there, and the white against the badge already draws the shape.
    ew = r * (0.86 if small else 0.74)
    eh = ew * (0.64 if small else 0.60)
    stroke = max(1.0, eh * 0.10)
    drawEye(canvas, cx, cy + r * (0.0 if small else 0.04), ew, eh, EyePose(), stroke=stroke,
            brow=False, outline=None if small else c.kInk,
            iris=c.kIrisDark if small else c.kIris)
    if not small:
        lift = eh * 0.55
        pts = [(cx + ew * 0.62 * t, cy - eh - lift + eh * 0.22 * t * t)
               for t in [-1 + 2 * i / 16 for i in range(17)]]
        canvas.fill(canvas.strokeMask(pts, stroke * 1.3), c.kWhite)
    return canvas.result()
