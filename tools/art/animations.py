"""The four animated pictures. Each scene returns (frames, delays): RGB images and hundredths."""

import math
from dataclasses import replace

import colours as c
from canvas import Canvas, arc, ease
from colours import mix
from eye import EyePose, drawEye


def _lerpPose(a, b, t):
    return EyePose(*(x + (y - x) * t for x, y in zip(
        (a.lookX, a.lookY, a.closure, a.brow, a.happy), (b.lookX, b.lookY, b.closure, b.brow,
                                                         b.happy))))


class Timeline:
    """Builds a list of (pose, delay) by moving, holding and blinking."""

    def __init__(self):
        self.pose = EyePose()
        self.frames = []

    def hold(self, delay, frames=1):
        for _ in range(frames):
            self.frames.append((self.pose, delay))

    def move(self, target, frames):
        start = self.pose
        for i in range(1, frames + 1):
            self.frames.append((_lerpPose(start, target, ease(i / frames)), 10))
        self.pose = target

    def blink(self, closures=(0.6, 1.0, 0.6)):
        for closure in closures:
            self.frames.append((replace(self.pose, closure=closure), 10))


def _shadow(canvas, cx, y, w, lift):
    # The shadow shrinks as the eye floats up, which is all that sells the float.
    canvas.fill(canvas.ellipseMask(cx, y, w * (0.62 - lift * 0.04), 2.4 - lift * 0.15), c.kShadow)


def homeScene():
    """A friendly sentinel that looks about, now and then blinks and raises its brow."""
    t = Timeline()
    t.hold(50)
    t.blink()
    t.move(EyePose(-1.0, 0.05), 7)
    t.hold(30)
    t.move(EyePose(-0.7, -0.85, brow=0.14), 5)
    t.move(EyePose(-0.55, -0.95, brow=0.14), 3)
    t.move(EyePose(1.0, 0.0), 9)
    t.hold(50)
    t.blink()
    t.move(EyePose(0.75, 0.7, brow=-0.04), 5)
    t.move(EyePose(0.6, 0.75, brow=-0.04), 3)
    t.move(EyePose(0.0, -1.0, brow=0.18), 7)
    t.hold(30)
    t.move(EyePose(-0.85, 0.6), 7)
    t.move(EyePose(-0.7, 0.65), 3)
    t.move(EyePose(0.0, 0.0), 7)
    t.blink()
    t.move(EyePose(0.0, 0.0), 1)
    t.blink()
    t.hold(30)
    t.move(EyePose(0.35, 0.0, closure=0.5, brow=-0.06), 8)
    t.move(EyePose(0.0, 0.0), 8)

    frames, delays, elapsed = [], [], 0
    total = sum(d for _, d in t.frames)
    for pose, delay in t.frames:
        lift = math.sin(2 * math.pi * elapsed / total)
        canvas = Canvas(100, 80, c.kPage)
        _shadow(canvas, 50, 73.5, 36, lift)
        drawEye(canvas, 50, 45 - lift * 1.2, 35, 22.5, pose)
        frames.append(canvas.result().convert("RGB"))
        delays.append(delay)
        elapsed += delay
    return frames, delays


def _sparkle(canvas, x, y, size, colour):
    pts = []
    for i in range(8):
        r = size if i % 2 == 0 else size * 0.32
        a = math.radians(i * 45 - 90)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    canvas.fill(canvas.polygonMask(pts), colour)


def descriptionScene():
    """The sentinel reads a note as it is written, looks up, blinks, and the note starts over."""
    lines = [(27, 24), (36, 20), (45, 24), (54, 14)]
    pageX0, pageY0, pageX1, pageY1 = 57, 13, 93, 66
    textX = pageX0 + 6

    def lookAt(lineIndex):
        return EyePose(1.0, -0.75 + 0.5 * lineIndex)

    # (visible share of each line, fade of the text, eye pose) for every frame. While a line is
    # written the eye follows its end, and jumps back left for the next line, as readers do.
    script = []
    written = [0.0] * len(lines)
    for index, count in enumerate([4, 4, 4, 3]):
        for i in range(1, count + 1):
            written[index] = i / count
            script.append((list(written), 0.0, replace(lookAt(index), lookX=0.5 + 0.5 * i / count)))
    t = Timeline()
    t.pose = script[-1][2]
    t.move(EyePose(0.0, 0.0, brow=0.1), 3)
    t.blink()
    t.move(EyePose(0.0, 0.0), 3)
    for pose, _ in t.frames:
        script.append((list(written), 0.0, pose))
    for i in range(1, 4):
        script.append((list(written), i / 3, EyePose(0.0, 0.0)))
    t.frames = []
    t.move(replace(lookAt(0), lookX=0.5), 3)
    for pose, _ in t.frames:
        script.append(([0.0] * len(lines), 1.0, pose))

    frames = []
    for visible, fade, pose in script:
        canvas = Canvas(100, 80, c.kPage)
        _shadow(canvas, 28, 66, 22, 0)
        canvas.fill(canvas.roundedRectMask(pageX0 + 1.5, pageY0 + 1.5, pageX1 + 1.5, pageY1 + 1.5,
                                           4), c.kShadow)
        canvas.fill(canvas.roundedRectMask(pageX0, pageY0, pageX1, pageY1, 4), c.kInk)
        canvas.fill(canvas.roundedRectMask(pageX0 + 1.6, pageY0 + 1.6, pageX1 - 1.6,
                                           pageY1 - 1.6, 2.6), c.kWhite)
        lineColour = tuple(int(a + (b - a) * fade + 0.5) for a, b in zip(c.kPaperLine, c.kWhite))
        head = None
        for (y, length), shown in zip(lines, visible):
            if shown > 0:
                end = textX + length * shown
                canvas.fill(canvas.strokeMask([(textX, y), (end, y)], 2.6), lineColour)
                head = (end, y)
        if head is not None and fade == 0 and any(v < 1 for v in visible):
            canvas.fill(canvas.ellipseMask(head[0] + 2.5, head[1], 1.8, 1.8), c.kIris)
        canvas.fill(canvas.ellipseMask(pageX1 - 1, pageY0 + 1, 5.2, 5.2), c.kIris)
        canvas.fill(canvas.strokeMask([(pageX1 - 1, pageY0 + 0.4), (pageX1 - 1, pageY0 + 3.4)],
                                      1.7), c.kWhite)
        canvas.fill(canvas.ellipseMask(pageX1 - 1, pageY0 - 1.6, 0.95, 0.95), c.kWhite)
        drawEye(canvas, 28, 41, 22, 14.5, pose)
        frames.append(canvas.result().convert("RGB"))
    return frames, [10] * len(frames)


def _heart(canvas, x, y, size, colour):
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        hx = 16 * math.sin(a) ** 3
        hy = -(13 * math.cos(a) - 5 * math.cos(2 * a) - 2 * math.cos(3 * a) - math.cos(4 * a))
        pts.append((x + hx * size / 32, y + hy * size / 32))
    canvas.fill(canvas.polygonMask(pts), colour)


def authorScene():
    """The sentinel greets its maker: a glance, a wink, a floating heart and a twinkle."""
    t = Timeline()
    t.move(EyePose(0.5, -0.4), 3)
    t.move(EyePose(0.0, 0.0), 3)
    t.blink((0.55, 1.0))
    wink = EyePose(0.0, 0.0, closure=1.0, brow=0.16, happy=1.0)
    t.pose = wink
    t.hold(10, 3)
    t.pose = EyePose(0.0, 0.0)
    t.blink((0.55,))
    t.move(EyePose(0.85, -0.55), 5)
    t.hold(10, 6)
    t.move(EyePose(-0.8, 0.2), 7)
    t.hold(10, 5)
    t.move(EyePose(0.0, 0.0), 6)
    t.hold(10, 3)
    assert len(t.frames) == 44, len(t.frames)

    frames = []
    for index, (pose, _) in enumerate(t.frames):
        canvas = Canvas(100, 80, c.kPage)
        _shadow(canvas, 46, 71, 30, 0)
        # The heart pops up beside the wink, settles, then drifts away and fades into the page.
        if 7 <= index <= 27:
            k = index - 7
            grow = min(1.0, k / 3)
            size = 17 * (grow * (1 + 0.25 * math.sin(math.pi * min(1.0, k / 5))))
            rise = ease((k - 6) / 14) * 16 if k > 6 else 0
            fade = ease((k - 12) / 8) if k > 12 else 0
            colour = tuple(int(a + (b - a) * fade + 0.5) for a, b in zip(c.kCoral, c.kPage))
            if size > 0.5:
                _heart(canvas, 82 + rise * 0.2, 25 - rise, size, colour)
        for (sx, sy, phase) in ((13, 18, 9), (87, 58, 30)):
            k = (index - phase) % 44
            if k < 8:
                _sparkle(canvas, sx, sy, 6.5 * math.sin(math.pi * k / 8), c.kSun)
        if pose.happy > 0:
            # A blush under the wink: the one sign that cannot be read as a frown.
            for bx in (46 - 24, 46 + 24):
                canvas.fill(canvas.ellipseMask(bx, 56, 7, 3.4), mix(c.kPage, c.kCoral, 0.45))
        drawEye(canvas, 46, 42, 30, 19.5, pose)
        frames.append(canvas.result().convert("RGB"))
    return frames, [10] * len(frames)


def countdownScene():
    """Calm watch: the eye scans slowly while rings of attention spread out and fade."""
    frames = []
    count = 32
    cx, cy = 100, 57
    for index in range(count):
        phase = index / count
        canvas = Canvas(200, 120, c.kPage)
        for offset in (0.0, 0.5):
            # Each ring is born faint at the eye, is clearest a little way out and fades to
            # nothing at the edge, so no ring ever pops in or out.
            p = (phase + offset) % 1.0
            opacity = 0.85 * math.sin(math.pi * p) ** 1.2 * (1 - 0.4 * p)
            colour = tuple(int(a + (b - a) * opacity + 0.5) for a, b in zip(c.kPage, c.kIris))
            rx, ry = 46 + 52 * p, 31 + 28 * p
            canvas.fill(canvas.strokeMask(arc(cx, cy + 2, rx, ry, 0, 360, 96), 2.2, closed=True),
                        colour)
        angle = 2 * math.pi * phase
        pose = EyePose(0.55 * math.sin(angle), 0.18 * math.sin(2 * angle))
        _shadow(canvas, cx, 104, 44, 0)
        drawEye(canvas, cx, cy, 42, 27, pose)
        frames.append(canvas.result().convert("RGB"))
    return frames, [6] * count


def paletteColours(name):
    common = [c.kPage, c.kInk, c.kIris, c.kIrisDark, c.kLid, c.kWhite, c.kShadow]
    extra = {"description": [c.kPaperLine], "author": [c.kCoral, c.kSun]}
    return common + extra.get(name, [])


kScenes = {
    "home": homeScene,
    "description": descriptionScene,
    "author": authorScene,
    "countdown": countdownScene,
}
