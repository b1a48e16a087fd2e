#!/usr/bin/env python3
"""Checks the committed artwork and resource files against the numbers the program relies on.

    checkArt.py files [--root DIR]            every file: sizes, frames, delays, headers, alpha
    checkArt.py reproducible [--root DIR]     makeArt.py reproduces the committed bytes
    checkArt.py versionResource --windres EXE the .rc compiles and carries the right values
    checkArt.py desktopEntry --validator EXE  desktop-file-validate accepts the entry

The binary formats are parsed field by field here with struct, independently of the writers in
artFormats.py; PIL is used only as a second, independent decoder.
"""

import argparse
import filecmp
import io
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

kHere = os.path.dirname(os.path.abspath(__file__))
kRepoRoot = os.path.dirname(os.path.dirname(kHere))

# name: (width, height, frames, allowed delays, one pass in hundredths)
kAnimations = {
    "home": (100, 80, 90, {10, 30, 50}, 1040),
    "description": (100, 80, 30, {10}, 300),
    "author": (100, 80, 44, {10}, 440),
    "countdown": (200, 120, 32, {6}, 192),
}
kAlphaImages = {
    "startButtonSkin1": (197, 44),
    "startButtonSkin2": (197, 44),
    "skinFrame": (156, 103),
    "minimizeNormal": (28, 20),
    "minimizeHover": (28, 20),
    "minimizePressed": (28, 20),
    "closeNormal": (39, 20),
    "closeHover": (39, 20),
    "closePressed": (39, 20),
}
kPngSizes = (16, 22, 24, 32, 48, 64, 128, 256)
kEdition = "眨眼哨兵 (桌面版)"


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition


def readFile(root, path):
    with open(os.path.join(root, *path.split("/")), "rb") as f:
        return f.read()


# GIF


def lzwDecode(data, minCodeSize, pixelCount):
    """A strict GIF LZW decoder: the stream must hold exactly pixelCount indices and end with the
    end code read at the width the table has reached."""
    clear, end = 1 << minCodeSize, (1 << minCodeSize) + 1
    pos = bits = 0
    buffer = 0
    out = bytearray()
    size = minCodeSize + 1
    table = None
    previous = None
    while True:
        while bits < size:
            if pos >= len(data):
                raise ValueError("image data ends without an end code")
            buffer |= data[pos] << bits
            pos += 1
            bits += 8
        code = buffer & ((1 << size) - 1)
        buffer >>= size
        bits -= size
        if code == clear:
            table = [bytes([i]) for i in range(clear)] + [b"", b""]
            size = minCodeSize + 1
            previous = None
            continue
        if table is None:
            raise ValueError("image data does not start with a clear code")
        if code == end:
            break
        if code < len(table):
            entry = table[code]
        elif code == len(table) and previous is not None:
            entry = previous + previous[:1]
        else:
            raise ValueError("code %d beyond the table" % code)
        out += entry
        if previous is not None and len(table) < 4096:
            table.append(previous + entry[:1])
            if len(table) == (1 << size) and size < 12:
                size += 1
        previous = entry
    if len(out) != pixelCount:
        raise ValueError("%d pixels decoded, %d expected" % (len(out), pixelCount))
    if pos < len(data) - 1:
        raise ValueError("%d bytes after the end code" % (len(data) - pos))
    return bytes(out)


def parseGif(data):
    """Returns (width, height, palette, loop count or None, [(delay, disposal, indices)])."""
    if data[:6] != b"GIF89a":
        raise ValueError("not a GIF89a file")
    width, height, packed, _, _ = struct.unpack_from("<HHBBB", data, 6)
    pos = 13
    palette = []
    if packed & 0x80:
        count = 2 << (packed & 7)
        palette = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(count)]
        pos += 3 * count
    loop = None
    frames = []
    pending = None

    def subBlocks(p):
        chunks = []
        while True:
            n = data[p]
            p += 1
            if n == 0:
                return b"".join(chunks), p
            chunks.append(data[p:p + n])
            p += n

    while True:
        kind = data[pos]
        pos += 1
        if kind == 0x3B:
            break
        if kind == 0x21:
            label = data[pos]
            pos += 1
            if label == 0xFF:
                blockSize = data[pos]
                ident = data[pos + 1:pos + 1 + blockSize]
                body, pos = subBlocks(pos + 1 + blockSize)
                if ident == b"NETSCAPE2.0" and len(body) == 3 and body[0] == 1:
                    if frames:
                        raise ValueError("loop extension after the first frame")
                    loop = struct.unpack_from("<H", body, 1)[0]
            elif label == 0xF9:
                if data[pos] != 4:
                    raise ValueError("graphic control extension of the wrong size")
                flags, delay, _ = struct.unpack_from("<BHB", data, pos + 1)
                pending = (delay, (flags >> 2) & 7)
                _, pos = subBlocks(pos + 5)
            else:
                _, pos = subBlocks(pos)
        elif kind == 0x2C:
            left, top, w, h, flags = struct.unpack_from("<HHHHB", data, pos)
            pos += 9
            if (left, top, w, h) != (0, 0, width, height):
                raise ValueError("frame %d covers %s, not the whole picture" %
                                 (len(frames), (left, top, w, h)))
            if flags & 0x80:
                raise ValueError("frame %d has a local colour table" % len(frames))
            if flags & 0x40:
                raise ValueError("frame %d is interlaced" % len(frames))
            minCodeSize = data[pos]
            body, pos = subBlocks(pos + 1)
            if pending is None:
                raise ValueError("frame %d has no graphic control extension" % len(frames))
            indices = lzwDecode(body, minCodeSize, width * height)
            frames.append((pending[0], pending[1], indices))
            pending = None
        else:
            raise ValueError("unknown block 0x%02X at %d" % (kind, pos - 1))
    if pos != len(data):
        raise ValueError("%d bytes after the trailer" % (len(data) - pos))
    return width, height, palette, loop, frames


def checkGifs(root, fail, background):
    from PIL import Image, ImageSequence

    for name, (width, height, count, allowed, total) in kAnimations.items():
        path = "resources/images/%s.gif" % name
        data = readFile(root, path)
        try:
            w, h, palette, loop, frames = parseGif(data)
        except (ValueError, struct.error) as error:
            fail.check(False, "%s: %s" % (path, error))
            continue
        except IndexError:
            fail.check(False, "%s: the file ends early" % path)
            continue
        fail.check((w, h) == (width, height), "%s: %dx%d, want %dx%d" % (path, w, h, width,
                                                                        height))
        fail.check(len(frames) == count, "%s: %d frames, want %d" % (path, len(frames), count))
        fail.check(loop == 0, "%s: loop count %r, want 0 (forever)" % (path, loop))
        delays = [d for d, _, _ in frames]
        wrong = [(i, d) for i, d in enumerate(delays) if d not in allowed]
        fail.check(not wrong, "%s: delays outside %s at %s" % (path, sorted(allowed), wrong[:5]))
        fail.check(sum(delays) == total, "%s: one pass takes %d/100 s, want %d" %
                   (path, sum(delays), total))
        for i, (_, _, indices) in enumerate(frames):
            # Every frame starts on the page colour, so the picture melts into its page.
            corner = palette[indices[0]] if indices[0] < len(palette) else None
            if not fail.check(corner == background, "%s: frame %d corner %s, page is %s" %
                              (path, i, corner, background)):
                break
        fail.check(len({f[2] for f in frames}) > 1, "%s: all frames are the same" % path)

        # A second decoder must see the same frames and delays.
        image = Image.open(io.BytesIO(data))
        seen = [(frame.info.get("duration"), frame.convert("RGB").tobytes())
                for frame in ImageSequence.Iterator(image)]
        fail.check(len(seen) == count, "%s: PIL decodes %d frames" % (path, len(seen)))
        fail.check([d for d, _ in seen] == [10 * d for d in delays],
                   "%s: PIL reads other delays" % path)
        fail.check(image.info.get("loop") == 0, "%s: PIL reads loop %r" % (path,
                                                                         image.info.get("loop")))
        for i, ((_, rgb), (_, _, indices)) in enumerate(zip(seen, frames)):
            mine = b"".join(bytes(palette[k]) for k in indices)
            if not fail.check(rgb == mine, "%s: frame %d decodes differently in PIL" % (path, i)):
                break


# BMP and ICO


def parseBitmapInfoHeader(data, pos):
    fields = struct.unpack_from("<IiiHHIIiiII", data, pos)
    names = ("size", "width", "height", "planes", "bits", "compression", "imageSize", "xPerMetre",
             "yPerMetre", "coloursUsed", "coloursImportant")
    return dict(zip(names, fields))


def parseBmp(data):
    """Returns (header fields, rows top to bottom of pixel tuples as stored: B, G, R[, A])."""
    if data[:2] != b"BM":
        raise ValueError("no BM signature")
    fileSize, r1, r2, offset = struct.unpack_from("<IHHI", data, 2)
    if fileSize != len(data):
        raise ValueError("file size field %d, file is %d bytes" % (fileSize, len(data)))
    if (r1, r2) != (0, 0):
        raise ValueError("reserved fields are not 0")
    info = parseBitmapInfoHeader(data, 14)
    if info["size"] != 40 or offset != 54:
        raise ValueError("header size %d, pixel offset %d: want BITMAPINFOHEADER, 54" %
                         (info["size"], offset))
    if info["planes"] != 1 or info["compression"] != 0:
        raise ValueError("planes %d, compression %d" % (info["planes"], info["compression"]))
    if info["height"] <= 0:
        raise ValueError("rows are not stored bottom-up")
    w, h, bpp = info["width"], info["height"], info["bits"]
    stride = ((w * bpp + 31) // 32) * 4
    if len(data) != offset + stride * h:
        raise ValueError("pixel data is %d bytes, want %d" % (len(data) - offset, stride * h))
    if info["imageSize"] not in (0, stride * h):
        raise ValueError("image size field %d" % info["imageSize"])
    step = bpp // 8
    rows = []
    for y in range(h):
        start = offset + (h - 1 - y) * stride
        rows.append([tuple(data[start + x * step:start + x * step + step]) for x in range(w)])
    return info, rows


def checkAlphaRows(fail, path, rows):
    alphas = {p[3] for row in rows for p in row}
    fail.check(0 in alphas and 255 in alphas,
               "%s: alpha is not real (values %s)" % (path, sorted(alphas)[:8]))


def checkBitmaps(root, fail):
    for name, (width, height) in kAlphaImages.items():
        path = "resources/images/%s.bmp" % name
        try:
            info, rows = parseBmp(readFile(root, path))
        except (ValueError, struct.error) as error:
            fail.check(False, "%s: %s" % (path, error))
            continue
        fail.check((info["width"], info["height"]) == (width, height),
                   "%s: %dx%d, want %dx%d" % (path, info["width"], info["height"], width, height))
        if fail.check(info["bits"] == 32, "%s: %d bits per pixel, want 32" % (path, info["bits"])):
            checkAlphaRows(fail, path, rows)
            if name.startswith("startButtonSkin") or name == "skinFrame":
                # A rounded shape: corners clear, middle solid.
                corners = [rows[0][0][3], rows[0][-1][3], rows[-1][0][3], rows[-1][-1][3]]
                fail.check(corners == [0, 0, 0, 0], "%s: corners not transparent" % path)
                fail.check(rows[height // 2][width // 2][3] == 255, "%s: middle not opaque" % path)

    path = "resources/images/startButtonIcon.bmp"
    try:
        info, rows = parseBmp(readFile(root, path))
        fail.check((info["width"], info["height"], info["bits"]) == (16, 21, 24),
                   "%s: %dx%d at %d bits, want 16x21 at 24" % (path, info["width"],
                                                               info["height"], info["bits"]))
    except (ValueError, struct.error) as error:
        fail.check(False, "%s: %s" % (path, error))


def checkIco(root, fail):
    from PIL import Image

    path = "resources/icon/blink-sentinel.ico"
    data = readFile(root, path)
    fail.check(len(data) == 26622, "%s: %d bytes, want 26622" % (path, len(data)))
    if len(data) < 62:
        return
    fail.check(struct.unpack_from("<HHH", data, 0) == (0, 1, 1),
               "%s: header %s, want reserved 0, type 1, count 1" %
               (path, struct.unpack_from("<HHH", data, 0)))
    entry = struct.unpack_from("<BBBBHHII", data, 6)
    fail.check(entry == (80, 80, 0, 0, 1, 32, 26600, 22),
               "%s: directory entry %s, want (80, 80, 0, 0, 1, 32, 26600, 22)" % (path, entry))
    info = parseBitmapInfoHeader(data, 22)
    got = (info["size"], info["width"], info["height"], info["planes"], info["bits"],
           info["compression"])
    fail.check(got == (40, 80, 160, 1, 32, 0),
               "%s: bitmap header %s, want (40, 80, 160, 1, 32, 0)" % (path, got))
    fail.check(info["imageSize"] in (0, 25600), "%s: image size field %d" %
               (path, info["imageSize"]))
    if len(data) != 26622:
        return
    pixels = data[62:62 + 25600]
    mask = data[62 + 25600:]
    fail.check(len(mask) == 960, "%s: mask is %d bytes, want 960" % (path, len(mask)))
    rows = [[tuple(pixels[(79 - y) * 320 + x * 4:(79 - y) * 320 + x * 4 + 4]) for x in range(80)]
            for y in range(80)]
    checkAlphaRows(fail, path, rows)
    wrongMask = 0
    for y in range(80):
        line = mask[(79 - y) * 12:(79 - y) * 12 + 12]
        fail.check(line[10:] == b"\0\0", "%s: mask row %d has padding bits set" % (path, y))
        for x in range(80):
            transparent = bool(line[x // 8] & (0x80 >> (x % 8)))
            wrongMask += transparent != (rows[y][x][3] == 0)
    fail.check(wrongMask == 0, "%s: %d mask bits disagree with alpha" % (path, wrongMask))
    image = Image.open(io.BytesIO(data))
    fail.check(image.size == (80, 80), "%s: PIL reads %s" % (path, image.size))


def checkPngs(root, fail):
    from PIL import Image

    for size in kPngSizes:
        path = "resources/icon/hicolor/%dx%d/apps/blink-sentinel.png" % (size, size)
        data = readFile(root, path)
        chunks = []
        pos = 8
        while pos < len(data):
            length, kind = struct.unpack_from(">I4s", data, pos)
            chunks.append(kind)
            pos += 12 + length
        fail.check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s: no PNG signature" % path)
        fail.check(b"tIME" not in chunks, "%s: carries a time stamp" % path)
        image = Image.open(io.BytesIO(data))
        fail.check(image.size == (size, size) and image.mode == "RGBA",
                   "%s: %s %s, want %dx%d RGBA" % (path, image.size, image.mode, size, size))
        alphas = set(image.getchannel("A").getdata())
        fail.check(0 in alphas and 255 in alphas, "%s: alpha is not real" % path)


# Text files


def luminance(rgb):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def checkTabColours(root, fail):
    path = "resources/skins/tabColors.json"
    colours = json.loads(readFile(root, path).decode("utf-8"))
    keys = ["background", "border", "titleBar", "titleText"]
    if not fail.check(isinstance(colours, dict) and sorted(colours) == sorted(keys),
                      "%s: keys %s, want %s" % (path, list(colours), keys)):
        return None
    for key in keys:
        value = colours[key]
        fail.check(isinstance(value, list) and len(value) == 3 and
                   all(isinstance(v, int) and 0 <= v <= 255 for v in value),
                   "%s: %s is %r, not [r, g, b]" % (path, key, value))
    background = tuple(colours["background"])
    # The label colours are fixed by the window; the page must be light enough that each keeps
    # at least 90 % of the contrast it would have on white.
    for label in ((0, 0, 0), (255, 0, 0), (255, 128, 0), (255, 128, 64), (0, 0, 255),
                  (0, 136, 255)):
        fail.check(contrast(label, background) >= 0.9 * contrast(label, (255, 255, 255)),
                   "%s: %s reads poorly on the background %s" % (path, label, background))
    fail.check(contrast(tuple(colours["titleText"]), tuple(colours["titleBar"])) >= 4.5,
               "%s: the title text reads poorly on the title bar" % path)
    fail.check(contrast(tuple(colours["border"]), background) >= 1.5,
               "%s: the border does not show on the background" % path)
    return background


def checkVersionResourceText(root, fail):
    path = "resources/version/blink-sentinel.rc"
    text = readFile(root, path).decode("utf-8")
    fail.check("#pragma code_page(65001)" in text, "%s: no UTF-8 code page pragma" % path)
    for line in ("FILEVERSION 1,0,0,0", "PRODUCTVERSION 1,0,0,0",
                 '1 ICON "../icon/blink-sentinel.ico"', '#define BS_COMPANY_NAME',
                 'BLOCK "080404b0"', 'VALUE "Translation", 0x0804, 1200'):
        fail.check(line in text, "%s: missing %r" % (path, line))
    values = dict(re.findall(r'VALUE\s+"(\w+)",\s*(.+)', text))
    want = {
        "FileVersion": '"1.0.0.0"', "ProductVersion": '"1.0.0.0"',
        "FileDescription": '"%s"' % kEdition, "ProductName": '"%s"' % kEdition,
        "Comments": '"%s"' % kEdition, "CompanyName": "BS_COMPANY_NAME",
        "InternalName": '"blink-sentinel.exe"', "OriginalFilename": '"blink-sentinel.exe"',
    }
    for key, value in want.items():
        fail.check(values.get(key, "").strip() == value,
                   "%s: %s is %r, want %r" % (path, key, values.get(key), value))
    fail.check("BS_COMPANY_NAME" in values.get("LegalCopyright", ""),
               "%s: LegalCopyright does not use BS_COMPANY_NAME" % path)


def parseDesktopEntry(text):
    entries = {}
    group = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            group = line[1:-1]
        elif "=" in line and not line.startswith("#") and group == "Desktop Entry":
            key, value = line.split("=", 1)
            entries[key] = value
    return entries


def checkDesktopEntryText(root, fail):
    path = "resources/desktop/blink-sentinel.desktop"
    entries = parseDesktopEntry(readFile(root, path).decode("utf-8"))
    want = {"Name": "眨眼哨兵", "Name[en]": "Blink Sentinel", "Exec": "blink-sentinel",
            "Icon": "blink-sentinel", "Type": "Application", "Categories": "Utility;"}
    for key, value in want.items():
        fail.check(entries.get(key) == value, "%s: %s is %r, want %r" %
                   (path, key, entries.get(key), value))
    fail.check(bool(entries.get("Comment")), "%s: no Comment" % path)


# Commands


def commandFiles(args):
    fail = Failures()
    background = checkTabColours(args.root, fail)
    if background is not None:
        checkGifs(args.root, fail, background)
    checkBitmaps(args.root, fail)
    checkIco(args.root, fail)
    checkPngs(args.root, fail)
    checkVersionResourceText(args.root, fail)
    checkDesktopEntryText(args.root, fail)
    return fail


def commandReproducible(args):
    fail = Failures()
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(kHere, "makeArt.py"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        made = sorted(os.path.relpath(os.path.join(d, f), out).replace(os.sep, "/")
                      for d, _, files in os.walk(out) for f in files)
        fail.check(len(made) > 0, "the generator wrote nothing")
        for path in made:
            committed = os.path.join(args.root, *path.split("/"))
            fail.check(os.path.isfile(committed) and
                       filecmp.cmp(os.path.join(out, *path.split("/")), committed,
                                   shallow=False),
                       "%s: the generator makes other bytes than the committed file "
                       "(run tools/art/makeArt.py and commit)" % path)
        # No committed leftovers that the generator no longer makes.
        for folder in ("resources/images", "resources/icon", "resources/skins",
                       "resources/version", "resources/desktop"):
            for d, _, files in os.walk(os.path.join(args.root, folder)):
                for f in files:
                    rel = os.path.relpath(os.path.join(d, f), args.root).replace(os.sep, "/")
                    fail.check(rel in made, "%s: committed but not made by the generator" % rel)
    return fail


def _versionBlock(res):
    """The VS_FIXEDFILEINFO of a compiled .res: (file version, product version, file flags)."""
    at = res.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    fields = struct.unpack_from("<13I", res, at)
    return (fields[2], fields[3]), (fields[4], fields[5])


def commandVersionResource(args):
    fail = Failures()
    rc = os.path.join(args.root, "resources", "version", "blink-sentinel.rc")
    icon = readFile(args.root, "resources/icon/blink-sentinel.ico")
    with tempfile.TemporaryDirectory() as out:
        # Run from elsewhere: the icon path must resolve from the .rc's own folder.
        for define, company in ((None, "Blink Sentinel developers"),
                                ('-DBS_COMPANY_NAME=\\"Example Maker\\"', "Example Maker")):
            res = os.path.join(out, "version.res")
            command = [args.windres, "-O", "res", rc, "-o", res]
            if define:
                command.insert(1, define)
            done = subprocess.run(command, cwd=out, capture_output=True, text=True)
            if not fail.check(done.returncode == 0, "windres failed: %s" % done.stderr.strip()):
                continue
            with open(res, "rb") as f:
                data = f.read()
            for text in (kEdition, "1.0.0.0", "blink-sentinel.exe", company,
                         "Copyright (C) " + company):
                fail.check(text.encode("utf-16le") in data,
                           "compiled block lacks %r (UTF-16)" % text)
            fail.check(struct.pack("<HH", 0x0804, 1200) in data,
                       "compiled block lacks the 0x0804 / 1200 translation")
            fail.check(_versionBlock(data) == ((0x00010000, 0), (0x00010000, 0)),
                       "fixed file info %s, want 1.0.0.0" % (_versionBlock(data),))
            fail.check(icon[22:] in data, "compiled resources lack the icon image")
        compiled = os.path.join(out, "version.o")
        done = subprocess.run([args.windres, rc, "-o", compiled], cwd=out, capture_output=True,
                              text=True)
        fail.check(done.returncode == 0, "windres to an object failed: %s" % done.stderr.strip())
    return fail


def commandDesktopEntry(args):
    fail = Failures()
    path = os.path.join(args.root, "resources", "desktop", "blink-sentinel.desktop")
    done = subprocess.run([args.validator, path], capture_output=True, text=True)
    output = (done.stdout + done.stderr).strip()
    fail.check(done.returncode == 0 and not output, "desktop-file-validate: %s" % output)
    return fail


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["files", "reproducible", "versionResource",
                                            "desktopEntry"])
    parser.add_argument("--root", default=kRepoRoot)
    parser.add_argument("--windres")
    parser.add_argument("--validator")
    args = parser.parse_args()
    try:
        import PIL  # noqa: F401
    except ImportError:
        print("checkArt.py needs PIL (Debian package python3-pil) for %s" % sys.executable)
        return 1
    commands = {"files": commandFiles, "reproducible": commandReproducible,
                "versionResource": commandVersionResource, "desktopEntry": commandDesktopEntry}
    fail = commands[args.command](args)
    for message in fail.messages:
        print("FAIL " + message)
    print("%s: %s" % (args.command, "ok" if not fail.messages else
                      "%d problems" % len(fail.messages)))
    return 1 if fail.messages else 0


if __name__ == "__main__":
    sys.exit(main())
