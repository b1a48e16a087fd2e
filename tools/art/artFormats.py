"""Byte-exact writers for the formats the program embeds.

They are written by hand rather than through PIL's encoders: PIL's BMP writer drops alpha, its GIF
writer merges identical frames and may re-optimise delays, and every one of them may change between
releases. Written here, the bytes depend only on the pixels and on zlib.
"""

import struct
import zlib

from PIL import Image


def _rgbaRows(image):
    """Rows of (r, g, b, a) tuples, top to bottom."""
    image = image.convert("RGBA")
    data = list(image.getdata())
    w = image.width
    return [data[y * w:(y + 1) * w] for y in range(image.height)]


def _bitmapInfoHeader(width, height, bits, imageSize):
    # Positive height: rows are stored bottom-up. 2835 pixels per metre is 72 dots per inch.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, imageSize, 2835, 2835, 0, 0)


def _fileHeader(pixelBytes):
    return b"BM" + struct.pack("<IHHI", 14 + 40 + pixelBytes, 0, 0, 14 + 40)


def bmp32(image):
    """Uncompressed 32-bit BMP, BI_RGB, rows bottom-up as B, G, R, A with straight alpha."""
    rows = _rgbaRows(image)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    return _fileHeader(len(pixels)) + _bitmapInfoHeader(image.width, image.height, 32,
                                                        len(pixels)) + bytes(pixels)


def bmp24(image):
    """Uncompressed 24-bit BMP, rows bottom-up as B, G, R padded to four bytes."""
    rows = _rgbaRows(image)
    stride = (image.width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    return _fileHeader(len(pixels)) + _bitmapInfoHeader(image.width, image.height, 24,
                                                        len(pixels)) + bytes(pixels)


def ico32(image):
    """An icon file holding one 32-bit image with alpha, and the 1-bit mask that older readers
    want: a mask bit is set where the pixel is fully transparent."""
    w, h = image.size
    rows = _rgbaRows(image)
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    maskStride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(maskStride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def png(image):
    """8-bit RGBA PNG with no ancillary chunks (so no time stamp) and no row filtering."""
    image = image.convert("RGBA")
    w, h = image.size
    raw = image.tobytes()
    stride = w * 4
    body = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(h))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(body, 9)) + chunk(b"IEND", b""))


def _lzw(indices, minCodeSize):
    """GIF's variable-width LZW, codes packed least significant bit first."""
    clear = 1 << minCodeSize
    end = clear + 1
    out = bytearray()
    bitBuffer = 0
    bitCount = 0

    def emit(code, size):
        nonlocal bitBuffer, bitCount
        bitBuffer |= code << bitCount
        bitCount += size
        while bitCount >= 8:
            out.append(bitBuffer & 0xFF)
            bitBuffer >>= 8
            bitCount -= 8

    def reset():
        return {}, end + 1, minCodeSize + 1

    table, nextCode, codeSize = reset()
    emit(clear, codeSize)
    prefix = indices[0]
    for k in indices[1:]:
        key = (prefix, k)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, codeSize)
        if nextCode < 4096:
            table[key] = nextCode
            nextCode += 1
            # The decoder learns each entry one code later, so it widens its codes when the
            # entry it adds is the first that no longer fits: that is when this side has added
            # one more.
            if nextCode > (1 << codeSize) and codeSize < 12:
                codeSize += 1
        else:
            emit(clear, codeSize)
            table, nextCode, codeSize = reset()
        prefix = k
    emit(prefix, codeSize)
    if nextCode < 4096 and nextCode + 1 > (1 << codeSize) and codeSize < 12:
        codeSize += 1
    emit(end, codeSize)
    if bitCount:
        out.append(bitBuffer & 0xFF)
    return bytes(out)


def gif(width, height, palette, frames, delays):
    """An animated GIF89a that loops forever: one global palette, every frame a whole picture
    (no cropping and no merging, so each frame keeps its own delay), delays in hundredths."""
    assert len(frames) == len(delays) and 0 < len(palette) <= 256
    bits = max(1, (len(palette) - 1).bit_length())
    table = bytearray()
    for colour in palette:
        table += bytes(colour[:3])
    table += b"\0" * (3 * (1 << bits) - len(table))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80 | (7 << 4) | (bits - 1), 0, 0)
    out += table
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\0"
    minCodeSize = max(2, bits)
    for indices, delay in zip(frames, delays):
        assert len(indices) == width * height
        # Disposal 1 (leave in place); no transparency: every frame covers the whole picture.
        out += b"\x21\xF9\x04" + struct.pack("<BHB", 1 << 2, delay, 0) + b"\0"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        out.append(minCodeSize)
        data = _lzw(list(indices), minCodeSize)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out.append(len(block))
            out += block
        out.append(0)
    out.append(0x3B)
    return bytes(out)


def paletteImage(width, height, palette, indices):
    """The RGB picture that a frame of palette indices shows."""
    image = Image.new("P", (width, height))
    flat = []
    for colour in palette:
        flat += list(colour[:3])
    image.putpalette(flat + [0] * (768 - len(flat)))
    image.frombytes(bytes(indices))
    return image.convert("RGB")
