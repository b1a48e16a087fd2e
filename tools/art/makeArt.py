#!/usr/bin/env python3
"""Makes every artwork and resource file of Blink Sentinel from code.

    python3 tools/art/makeArt.py [--out DIR]

DIR defaults to the repository; files land at the same relative paths below it (resources/... and
tools/art/contact-sheet.png). The output is deterministic: running it again gives the same bytes,
which tests/art checks against the committed files.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animations  # noqa: E402
import appIcon  # noqa: E402
import artFormats  # noqa: E402
import skins  # noqa: E402
import textFiles  # noqa: E402
from contactSheet import contactSheet  # noqa: E402
from quantise import Quantiser, rampPalette  # noqa: E402

kRepoRoot = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def buildFiles():
    """Every output file as {relative path: bytes}."""
    files = {}
    sheetAnimations = []
    for name, scene in animations.kScenes.items():
        frames, delays = scene()
        quantiser = Quantiser(rampPalette(animations.paletteColours(name)))
        indexed = [quantiser.frame(f) for f in frames]
        w, h = frames[0].size
        files["resources/images/%s.gif" % name] = artFormats.gif(w, h, quantiser.palette,
                                                                 indexed, delays)
        # The sheet shows the frames as the GIF holds them, after quantising.
        shown = [artFormats.paletteImage(w, h, quantiser.palette, data) for data in indexed]
        sheetAnimations.append((name, shown, delays))

    skinImages = [
        ("startButtonSkin1", skins.startButtonNormal()),
        ("startButtonSkin2", skins.startButtonHover()),
        ("skinFrame", skins.skinFrame()),
        ("minimizeNormal", skins.minimizeButton("normal")),
        ("minimizeHover", skins.minimizeButton("hover")),
        ("minimizePressed", skins.minimizeButton("pressed")),
        ("closeNormal", skins.closeButton("normal")),
        ("closeHover", skins.closeButton("hover")),
        ("closePressed", skins.closeButton("pressed")),
    ]
    for name, image in skinImages:
        files["resources/images/%s.bmp" % name] = artFormats.bmp32(image)
    buttonIcon = skins.startButtonIcon()
    files["resources/images/startButtonIcon.bmp"] = artFormats.bmp24(buttonIcon)

    windowsIcon = appIcon.renderIcon(appIcon.kWindowsIconSize)
    files["resources/icon/blink-sentinel.ico"] = artFormats.ico32(windowsIcon)
    icons = []
    for size in appIcon.kIconSizes:
        image = appIcon.renderIcon(size)
        icons.append((size, image))
        files["resources/icon/hicolor/%dx%d/apps/blink-sentinel.png" % (size, size)] = \
            artFormats.png(image)
    icons = sorted(icons + [(appIcon.kWindowsIconSize, windowsIcon)], key=lambda i: i[0])

    files["resources/skins/tabColors.json"] = textFiles.tabColoursJson().encode("utf-8")
    files["resources/version/blink-sentinel.rc"] = textFiles.versionResource().encode("utf-8")
    files["resources/desktop/blink-sentinel.desktop"] = textFiles.desktopEntry().encode("utf-8")

    sheetSkins = skinImages + [("startButtonIcon", buttonIcon)]
    files["tools/art/contact-sheet.png"] = artFormats.png(
        contactSheet(sheetAnimations, sheetSkins, icons))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=kRepoRoot,
                        help="folder to write into (default: the repository)")
    args = parser.parse_args()
    for path, data in sorted(buildFiles().items()):
        target = os.path.join(args.out, *path.split("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        print("%8d  %s" % (len(data), path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
