"""One picture of every resource image, for review: each animation frame with its number and delay,
the skins over a checkerboard (so alpha shows), and the icon at every size.

Labels use a built-in 3 x 5 pixel font so that the sheet does not depend on any installed font.
"""

from PIL import Image

import colours as c

kGlyphs = {
    "0": "###|#.#|#.#|#.#|###", "1": ".#.|##.|.#.|.#.|###", "2": "###|..#|###|#..|###",
    "3": "###|..#|.##|..#|###", "4": "#.#|#.#|###|..#|..#", "5": "###|#..|###|..#|###",
    "6": "###|#..|###|#.#|###", "7": "###|..#|.#.|.#.|.#.", "8": "###|#.#|###|#.#|###",
    "9": "###|#.#|###|..#|###", "A": ".#.|#.#|###|#.#|#.#", "B": "##.|#.#|##.|#.#|##.",
    "C": ".##|#..|#..|#..|.##", "D": "##.|#.#|#.#|#.#|##.", "E": "###|#..|##.|#..|###",
    "F": "###|#..|##.|#..|#..", "G": ".##|#..|#.#|#.#|.##", "H": "#.#|#.#|###|#.#|#.#",
    "I": "###|.#.|.#.|.#.|###", "J": "..#|..#|..#|#.#|.#.", "K": "#.#|#.#|##.|#.#|#.#",
    "L": "#..|#..|#..|#..|###", "M": "#.#|###|###|#.#|#.#", "N": "##.|#.#|#.#|#.#|#.#",
    "O": ".#.|#.#|#.#|#.#|.#.", "P": "##.|#.#|##.|#..|#..", "Q": ".#.|#.#|#.#|##.|.##",
    "R": "##.|#.#|##.|#.#|#.#", "S": ".##|#..|.#.|..#|##.", "T": "###|.#.|.#.|.#.|.#.",
    "U": "#.#|#.#|#.#|#.#|###", "V": "#.#|#.#|#.#|#.#|.#.", "W": "#.#|#.#|###|###|#.#",
    "X": "#.#|#.#|.#.|#.#|#.#", "Y": "#.#|#.#|.#.|.#.|.#.", "Z": "###|..#|.#.|#..|###",
    ":": "...|.#.|...|.#.|...", ".": "...|...|...|...|.#.", "-": "...|...|###|...|...",
    "/": "..#|..#|.#.|#..|#..", "=": "...|###|...|###|...", " ": "...|...|...|...|...",
    "(": ".#.|#..|#..|#..|.#.", ")": ".#.|..#|..#|..#|.#.",
}

kInkText = (40, 40, 48)
_nearest = getattr(Image, "Resampling", Image).NEAREST


def drawText(sheet, x, y, text, size=1, colour=kInkText):
    for ch in text.upper():
        rows = kGlyphs[ch].split("|")
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "#":
                    sheet.paste(colour, (x + gx * size, y + gy * size, x + (gx + 1) * size,
                                         y + (gy + 1) * size))
        x += 4 * size
    return x


def checkerboard(w, h, cell=6):
    board = Image.new("RGB", (w, h), (255, 255, 255))
    for y in range(0, h, cell):
        for x in range(0, w, cell):
            if (x // cell + y // cell) % 2:
                board.paste((204, 208, 214), (x, y, min(w, x + cell), min(h, y + cell)))
    return board


def _onChecker(image):
    board = checkerboard(*image.size).convert("RGBA")
    board.alpha_composite(image.convert("RGBA"))
    return board.convert("RGB")


def _onColour(image, colour):
    tile = Image.new("RGBA", image.size, tuple(colour) + (255,))
    tile.alpha_composite(image.convert("RGBA"))
    return tile.convert("RGB")


def _nineSlice(image, width, height, border):
    """Stretches image to width x height keeping its border-wide edges, as the window skin does."""
    out = Image.new("RGBA", (width, height))
    w, h = image.size
    xs = [(0, border, 0, border), (border, w - border, border, width - border),
          (w - border, w, width - border, width)]
    ys = [(0, border, 0, border), (border, h - border, border, height - border),
          (h - border, h, height - border, height)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            part = image.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), _nearest)
            out.paste(part, (dx0, dy0))
    return out


def _mockWindow(skinImages, homeFrame, hover):
    """The home page as the kit is expected to lay it out: frame, title strip, caption buttons,
    picture and start button. Only for judging the colours together; the kit does the real
    drawing."""
    window = Image.new("RGBA", (287, 345), (0, 0, 0, 0))
    window.alpha_composite(_nineSlice(skinImages["skinFrame"], 287, 345, 8))
    window.paste(c.kPage, (2, 2, 285, 345))
    window.paste(c.kTitleBar, (2, 2, 285, 26))
    window.alpha_composite(skinImages["closeNormal"], (285 - 39, 2))
    window.alpha_composite(skinImages["minimizeHover" if hover else "minimizeNormal"],
                           (285 - 39 - 28, 2))
    window.paste(homeFrame, (2 + 91, 2 + 47))
    skin = skinImages["startButtonSkin2" if hover else "startButtonSkin1"]
    button = skin.resize((160, 40), getattr(Image, "Resampling", Image).BILINEAR)
    window.alpha_composite(button, (2 + 67, 2 + 247))
    window.paste(skinImages["startButtonIcon"], (2 + 67 + 16, 2 + 247 + 10))
    return _onChecker(window)


def _zoom(image, factor):
    return image.resize((image.width * factor, image.height * factor), _nearest)


class _Sheet:
    def __init__(self, width):
        self.width = width
        self.parts = []  # (x, y, image or text)
        self.y = 12

    def heading(self, text):
        self.y += 10
        self.parts.append(("text", 12, self.y, text, 2))
        self.y += 18

    def grid(self, cells, columns, labelHeight=9):
        """cells: (image, label) in rows of the given count, each row as tall as its tallest."""
        x, rowHeight = 12, 0
        for i, (image, label) in enumerate(cells):
            if i and i % columns == 0:
                self.y += rowHeight + labelHeight + 6
                x, rowHeight = 12, 0
            self.parts.append(("image", x, self.y, image))
            if label:
                self.parts.append(("text", x, self.y + image.height + 3, label, 1))
            x += max(image.width, 4 * len(label)) + 8
            rowHeight = max(rowHeight, image.height)
        self.y += rowHeight + labelHeight + 6

    def render(self):
        sheet = Image.new("RGB", (self.width, self.y + 12), (255, 255, 255))
        for part in self.parts:
            if part[0] == "image":
                sheet.paste(part[3], (part[1], part[2]))
            else:
                drawText(sheet, part[1], part[2], part[3], part[4])
        return sheet


def contactSheet(animations, skins, icons):
    """animations: [(name, frames, delays)]; skins: [(name, RGBA or RGB image)];
    icons: [(size, RGBA image)]."""
    sheet = _Sheet(1130)
    for name, frames, delays in animations:
        w, h = frames[0].size
        sheet.heading("%s.GIF  %dX%d  %d FRAMES  PASS %d.%02d S  (DELAYS IN 1/100 S)" % (
            name, w, h, len(frames), sum(delays) // 100, sum(delays) % 100))
        columns = 10 if w <= 100 else 5
        sheet.grid([(f, "%d: %d" % (i, d)) for i, (f, d) in enumerate(zip(frames, delays))],
                   columns)
    sheet.heading("SKINS ON CHECKERBOARD AT 1X AND 2X  CAPTION BUTTONS ALSO ON THE TITLE BAR")
    sheet.grid([(_onChecker(image), "%s %dX%d" % (name, image.width, image.height))
                for name, image in skins], 4)
    small = [(name, image) for name, image in skins if image.width < 60]
    sheet.grid([(_zoom(_onChecker(image), 2), name) for name, image in small], 8)
    sheet.grid([(_zoom(_onColour(image, c.kTitleBar), 2), name) for name, image in small
                if name[:5] in ("minim", "close")], 8)
    sheet.grid([(_zoom(_onChecker(image), 2), name) for name, image in skins
                if image.width >= 60], 3)
    named = dict(skins)
    homeFrame = animations[0][1][0]
    sheet.heading("MOCK-UP OF THE HOME PAGE: NORMAL AND HOVER")
    sheet.grid([(_mockWindow(named, homeFrame, False), "NORMAL"),
                (_mockWindow(named, homeFrame, True), "HOVER")], 2)
    sheet.heading("ICON: EACH SIZE ON CHECKERBOARD  PAGE  TITLE BAR  DARK")
    for background in (None, c.kPage, c.kTitleBar, (32, 32, 36)):
        cells = []
        for size, image in icons:
            if background is None:
                cells.append((_onChecker(image), str(size)))
            else:
                tile = Image.new("RGBA", image.size, background + (255,))
                tile.alpha_composite(image)
                cells.append((tile.convert("RGB"), str(size)))
        sheet.grid(cells, 12)
    return sheet.render()
