"""The skin images: the start button's two faces and its icon, the window frame and the caption
buttons. All but the icon are RGBA with straight alpha."""

from PIL import ImageChops

import colours as c
from canvas import Canvas
from colours import mix

kButtonSize = (197, 44)
kFrameSize = (156, 103)
kFrameBorder = 8
kMinimizeSize = (28, 20)
kCloseSize = (39, 20)


def _buttonBase(canvas, edge, edgeWidth, top):
    w, h = kButtonSize
    x0, y0, x1, y1, r = 1, 1, w - 1, h - 2, 9
    # A soft contact shadow under the button: the only half-transparent pixels outside it.
    canvas.fill(canvas.roundedRectMask(x0, y0 + 1.5, x1, y1 + 1.5, r), c.kInk, alpha=46)
    canvas.fill(canvas.roundedRectMask(x0, y0, x1, y1, r), edge)
    inner = canvas.roundedRectMask(x0 + edgeWidth, y0 + edgeWidth, x1 - edgeWidth,
                                   y1 - edgeWidth, r - edgeWidth)
    # The face is flat through the middle band where the 24-bit icon sits, so the icon's painted
    # background matches it in both looks; only the top and bottom carry the shading.
    face = canvas.verticalGradient(y0, y1, [(0.0, top), (0.24, c.kButtonFace),
                                            (0.78, c.kButtonFace),
                                            (1.0, mix(c.kButtonFace, c.kIrisDark, 0.10))])
    canvas.fill(inner, face)
    return (x0, y0, x1, y1, r, edgeWidth)


def startButtonNormal():
    canvas = Canvas(*kButtonSize)
    x0, y0, x1, y1, r, e = _buttonBase(canvas, c.kButtonEdge, 1.2, mix(c.kButtonFace, c.kWhite,
                                                                      0.8))
    canvas.fill(canvas.strokeMask([(x0 + r, y0 + e + 0.6), (x1 - r, y0 + e + 0.6)], 1.0),
                c.kWhite)
    return canvas.result()


def startButtonHover():
    canvas = Canvas(*kButtonSize)
    x0, y0, x1, y1, r, e = _buttonBase(canvas, c.kButtonHoverEdge, 1.6, c.kWhite)
    # A glow just inside the edge says "ready" without touching the flat middle band.
    glow = mix(c.kButtonFace, c.kIris, 0.22)
    ring = canvas.roundedRectMask(x0 + e, y0 + e, x1 - e, y1 - e, r - e)
    hole = canvas.roundedRectMask(x0 + e + 2.2, y0 + e + 2.2, x1 - e - 2.2, y1 - e - 2.2,
                                  r - e - 2.2)
    canvas.blend(ImageChops.subtract(ring, hole), glow, 200)
    canvas.fill(canvas.strokeMask([(x0 + r, y0 + e + 2.8), (x1 - r, y0 + e + 2.8)], 1.2),
                c.kWhite)
    return canvas.result()


def startButtonIcon():
    """An hourglass: the button starts a countdown. Opaque, on the button's own face colour."""
    canvas = Canvas(16, 21, c.kButtonFace, scale=8)
    glass = [(3.2, 2.6), (12.8, 2.6), (12.8, 4.2), (9.2, 9.6), (9.2, 11.4), (12.8, 16.8),
             (12.8, 18.4), (3.2, 18.4), (3.2, 16.8), (6.8, 11.4), (6.8, 9.6), (3.2, 4.2)]
    canvas.fill(canvas.polygonMask(glass), c.kWhite)
    inside = canvas.polygonMask(glass)
    canvas.fill(canvas.polygonMask([(4.6, 4.6), (11.4, 4.6), (8.0, 9.4)]), c.kIris, clip=inside)
    canvas.fill(canvas.polygonMask([(3.0, 18.6), (8.0, 13.6), (13.0, 18.6)]), c.kIris,
                clip=inside)
    canvas.fill(canvas.strokeMask([(8.0, 9.6), (8.0, 15.0)], 0.9), c.kIris)
    canvas.fill(canvas.strokeMask(glass, 1.1, closed=True), c.kInk)
    canvas.fill(canvas.roundedRectMask(1.5, 0.5, 14.5, 3.0, 1.1), c.kInk)
    canvas.fill(canvas.roundedRectMask(1.5, 18.0, 14.5, 20.5, 1.1), c.kInk)
    return canvas.result().convert("RGB")


def skinFrame():
    """The window frame: a rounded title-coloured band whose outer 8 pixels are the border; the
    centre is the page colour, and the title text is drawn over the band by the skin."""
    w, h = kFrameSize
    b = kFrameBorder
    canvas = Canvas(w, h)
    canvas.fill(canvas.roundedRectMask(0, 0, w, h, 4), c.kTitleBarDark)
    canvas.fill(canvas.roundedRectMask(1, 1, w - 1, h - 1, 3), c.kTitleBar)
    canvas.fill(canvas.strokeMask([(4, 1.5), (w - 4, 1.5)], 1.0), mix(c.kTitleBar, c.kWhite, 0.22))
    canvas.fill(canvas.roundedRectMask(b - 1, b - 1, w - b + 1, h - b + 1, 1), c.kBorder)
    canvas.fill(canvas.roundedRectMask(b, b, w - b, h - b, 0), c.kPage)
    return canvas.result()


def _captionButton(size, state, glyph, hoverFill, pressedFill):
    w, h = size
    canvas = Canvas(w, h)
    if state == "hover":
        canvas.fill(canvas.roundedRectMask(1, 1, w - 1, h - 1, 3), hoverFill[0], alpha=hoverFill[1])
    elif state == "pressed":
        canvas.fill(canvas.roundedRectMask(1, 1, w - 1, h - 1, 3), pressedFill[0],
                    alpha=pressedFill[1])
    glyph(canvas, w, h)
    return canvas.result()


def _minimizeGlyph(canvas, w, h):
    canvas.fill(canvas.roundedRectMask(w / 2 - 5, 11, w / 2 + 5, 13, 0.5), c.kWhite)


def _closeGlyph(canvas, w, h):
    cx, cy, d = w / 2, h / 2, 4.2
    canvas.fill(canvas.strokeMask([(cx - d, cy - d), (cx + d, cy + d)], 1.9), c.kWhite)
    canvas.fill(canvas.strokeMask([(cx - d, cy + d), (cx + d, cy - d)], 1.9), c.kWhite)


def minimizeButton(state):
    return _captionButton(kMinimizeSize, state, _minimizeGlyph, (c.kWhite, 64), (c.kInk, 90))


def closeButton(state):
    return _captionButton(kCloseSize, state, _closeGlyph, (c.kCloseRed, 255),
                          (c.kCloseRedDark, 255))
