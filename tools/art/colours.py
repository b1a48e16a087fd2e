"""The one colour set that every image, the tab control and the icon share.

The page colour is very light and slightly cool, so that the black labels, the red and orange links
and the blue hover colour all keep their contrast on it, and the animations are painted on exactly
this colour so that they melt into the page.
"""

kPage = (244, 248, 250)
kBorder = (160, 186, 199)
kTitleBar = (46, 125, 148)
kTitleBarDark = (30, 92, 111)
kTitleText = (255, 255, 255)

kInk = (36, 58, 84)
kIris = (42, 157, 165)
kIrisDark = (26, 110, 123)
kLid = (186, 224, 228)
kWhite = (255, 255, 255)
kShadow = (219, 230, 236)
kCoral = (240, 108, 94)
kSun = (246, 190, 80)
kPaperLine = (150, 174, 192)

# The start button's face: the 24-bit button icon is painted on it, so the two must stay equal.
kButtonFace = (229, 242, 245)
kButtonEdge = (128, 168, 186)
kButtonHoverEdge = (42, 157, 165)

kCloseRed = (218, 62, 52)
kCloseRedDark = (170, 40, 33)


def tabColours():
    return {
        "background": list(kPage),
        "border": list(kBorder),
        "titleBar": list(kTitleBar),
        "titleText": list(kTitleText),
    }


def mix(a, b, t):
    """The colour t of the way from a to b, rounded half up so that results never depend on
    float formatting."""
    return tuple(int(x + (y - x) * t + 0.5) for x, y in zip(a, b))
