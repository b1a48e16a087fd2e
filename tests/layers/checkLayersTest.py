#!/usr/bin/env python3
"""The layer check on small trees: what it must refuse, and what it must let through."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checkLayers  # noqa: E402

# Files every tree holds, so that includes of them resolve.
kExisting = [
    "platform/platform.h",
    "platform/qt/backend.h",
    "kit/control.h",
    "runtime/runtime.h",
    "app/handlers.h",
    "entry/qt/main.cpp",
    "tools/sim/dump.h",
]


class CheckLayersTest(unittest.TestCase):
    def check(self, includingFile, line):
        with tempfile.TemporaryDirectory() as root:
            for path in kExisting + [includingFile]:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "a", encoding="utf-8") as source:
                    if path == includingFile:
                        source.write(f"// a comment\n#include <vector>\n{line}\n")
            return [reached for _, _, _, reached in checkLayers.violations(root)]

    def testUpwardIncludesAreRefused(self):
        cases = [
            ("platform/qt/main.cpp", '#include "app/handlers.h"', "app"),
            ("platform/qt/backend.cpp", '#include "runtime/runtime.h"', "runtime"),
            ("platform/image.h", '#include "kit/control.h"', "kit"),
            ("kit/label.cpp", '#include "runtime/runtime.h"', "runtime"),
            ("runtime/window.cpp", '#include "app/handlers.h"', "app"),
            # Climbing out of the folder with ../ lands where it lands.
            ("kit/label.cpp", '#include "../runtime/runtime.h"', "runtime"),
            ("platform/qt/backend.cpp", '#include "../../app/handlers.h"', "app"),
            # Angle brackets search the same root.
            ("kit/label.cpp", "#include <runtime/runtime.h>", "runtime"),
            ("platform/image.h", '#  include "kit/control.h"', "kit"),
            # A header that is not there yet counts by the folder it names.
            ("kit/label.cpp", '#include "runtime/notYet.h"', "runtime"),
            # Nothing of a layer includes the entry points, the tools or the tests.
            ("app/program.cpp", '#include "tools/sim/dump.h"', "tools"),
            ("platform/qt/backend.cpp", '#include "entry/qt/main.cpp"', "entry"),
        ]
        for includingFile, line, reached in cases:
            with self.subTest(file=includingFile, line=line):
                self.assertEqual(self.check(includingFile, line), [reached])

    def testDownwardAndSideIncludesPass(self):
        cases = [
            ("app/program.cpp", '#include "runtime/runtime.h"'),
            ("app/program.cpp", '#include "platform/platform.h"'),
            ("runtime/window.cpp", '#include "kit/control.h"'),
            ("kit/label.cpp", '#include "platform/platform.h"'),
            ("kit/label.cpp", '#include "../platform/platform.h"'),
            ("platform/qt/backend.cpp", '#include "backend.h"'),
            ("platform/qt/backend.cpp", '#include "../platform.h"'),
            ("entry/qt/main.cpp", '#include "app/handlers.h"'),
            ("tools/sim/dump.cpp", '#include "runtime/runtime.h"'),
            # Commented out, or a system header.
            ("kit/label.cpp", '// #include "runtime/runtime.h"'),
            ("platform/qt/backend.cpp", "#include <QWidget>"),
        ]
        for includingFile, line in cases:
            with self.subTest(file=includingFile, line=line):
                self.assertEqual(self.check(includingFile, line), [])


if __name__ == "__main__":
    unittest.main()
