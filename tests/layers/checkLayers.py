#!/usr/bin/env python3
"""Fails when an include runs back up the layers.

    checkLayers.py [--root DIR]

The layers, lowest first, are platform, kit, runtime and app; entry, tools and tests sit above
them all. A file of a layer may include files of its own layer and of the layers below, never of
one above. Every include is resolved as the compiler resolves it (a quoted name beside the file
first, then from the tree's root, which is the one include root the layers share), so a path
that climbs with ../ is judged by where it lands. A name that resolves to no file is judged by
its first folder, so that a header not written yet cannot slip through either.
"""

import argparse
import os
import re
import sys

kLayers = ["platform", "kit", "runtime", "app"]
kAboveLayers = ["entry", "tools", "tests"]
kSourceSuffixes = (".h", ".hpp", ".cpp", ".cc", ".inc", ".ipp")
kInclude = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rankOf(relativePath):
    """The height of the folder a path of the tree lies in, or None outside every layer."""
    top = relativePath.replace(os.sep, "/").split("/")[0]
    if top in kLayers:
        return kLayers.index(top)
    if top in kAboveLayers:
        return len(kLayers)
    return None


def resolve(root, includingFile, delimiter, name):
    """The included file relative to root, as the compiler would find it; else the name itself."""
    candidates = []
    if delimiter == '"':
        candidates.append(os.path.join(os.path.dirname(includingFile), name))
    candidates.append(os.path.join(root, name))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.relpath(os.path.normpath(candidate), root)
    if name.startswith("."):
        return os.path.relpath(os.path.normpath(candidates[0]), root)
    return os.path.normpath(name)


def violations(root):
    """Each include that runs up the layers: (file, line number, include, the layer it reaches)."""
    root = os.path.abspath(root)
    found = []
    for layer in kLayers:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for fileName in sorted(files):
                if not fileName.endswith(kSourceSuffixes):
                    continue
                path = os.path.join(folder, fileName)
                relative = os.path.relpath(path, root)
                rank = rankOf(relative)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = kInclude.match(line)
                        if not match:
                            continue
                        target = resolve(root, path, match.group(1), match.group(2))
                        if target.startswith(".."):
                            continue  # outside the tree: a system or generated header
                        targetRank = rankOf(target)
                        if targetRank is not None and targetRank > rank:
                            reached = target.replace(os.sep, "/").split("/")[0]
                            found.append((relative, number, match.group(2), reached))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    arguments = parser.parse_args()
    found = violations(arguments.root)
    for relative, number, name, reached in found:
        print(f"{relative}:{number}: includes {name}, which is in {reached}/, a layer above")
    if found:
        print(f"{len(found)} include(s) run back up the layers "
              f"({' > '.join(reversed(kLayers))}; entry, tools and tests above them)")
        return 1
    print("no include runs back up the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
