#!/usr/bin/env python3
"""Checks the layers: each folder's quoted #include lines name only the
folders it may include, and Qt is included only where it is drawn. Prints
each include that breaks a rule with its file and line; exit status 1 when
there is one. Usage: check-layers.py [repository root]"""
import os
import re
import sys

# Each folder and the folders its files may include, itself among them; a
# file belongs to the longest folder that holds it, and so does the file an
# include names: a folder listed inside another is a wall of its own, not
# part of the one around it. Every folder may include libs/base, which
# includes nothing of ours. Tests, benchmarks and fuzzers may include
# anything.
MAY_INCLUDE = {
    "libs/base": ["libs/base"],
    "engine": ["engine"],
    "record": ["record"],
    "libs/engine": ["libs/engine", "engine"],
    "libs/renderer": ["libs/renderer", "engine", "libs/base"],
    # The system renderer: its probe on top, then the choice of the GPU the
    # game renders on, then Vulkan's answer and the screen modes side by
    # side, each apart from the other, then the GPUs the kernel shows.
    "libs/renderer/system": ["libs/renderer/system", "libs/renderer/system/choice", "libs/renderer/system/vulkan",
                             "libs/renderer/system/modes", "libs/renderer/system/gpus", "libs/renderer", "engine"],
    "libs/renderer/system/choice": ["libs/renderer/system/choice", "libs/renderer/system/vulkan",
                                    "libs/renderer/system/gpus", "libs/renderer"],
    "libs/renderer/system/vulkan": ["libs/renderer/system/vulkan", "libs/renderer/system/gpus"],
    "libs/renderer/system/modes": ["libs/renderer/system/modes", "libs/renderer/system/gpus", "engine"],
    "libs/renderer/system/gpus": ["libs/renderer/system/gpus"],
    "platform/sys": ["platform/sys", "platform/sys/save", "libs/base"],
    # A save's steps, which AtomicFileWriter puts in order: none reaches back
    # up to the writer or to the rest of the system services.
    "platform/sys/save": ["platform/sys/save", "libs/base"],
    "platform/win": ["platform/win"],
    "platform/afx": ["platform/afx", "platform/win"],
    "platform/qt": ["platform/qt", "platform/win", "platform/sys", "libs/base"],
    "detect": ["detect", "record", "engine"],
    "settings": ["settings", "detect", "record", "engine", "platform/sys", "libs/base"],
    "ui": ["ui", "settings", "record", "engine", "platform/afx", "platform/win", "platform/sys"],
    "app": ["app", "ui", "settings", "platform/afx", "platform/win", "platform/sys"],
}
# config-profiles: main.cpp on top puts the commands together; a command's
# folder reads the shared one and never another command's, and the shared
# folder reads no command. Each reads the program, the engine and the
# renderers alike, and the GPUs' folder with its pci.ids reader.
PROFILES_TOOL_READS = ["ui", "settings", "detect", "record", "engine", "libs/engine", "libs/renderer",
                       "libs/renderer/system/gpus", "platform/sys"]
PROFILES_TOOL_SHARED = ["tools/profiles/shared"] + PROFILES_TOOL_READS
MAY_INCLUDE.update({
    "tools/profiles": ["tools/profiles", "tools/profiles/check", "tools/profiles/explain",
                       "tools/profiles/coverage"] + PROFILES_TOOL_SHARED,
    "tools/profiles/check": ["tools/profiles/check"] + PROFILES_TOOL_SHARED,
    "tools/profiles/explain": ["tools/profiles/explain"] + PROFILES_TOOL_SHARED,
    "tools/profiles/coverage": ["tools/profiles/coverage"] + PROFILES_TOOL_SHARED,
    "tools/profiles/shared": list(PROFILES_TOOL_SHARED),
})
# Every folder may include libs/base, the program's entry too (the file rules
# below are made from these lists).
for folder, allowed in MAY_INCLUDE.items():
    if "libs/base" not in allowed:
        allowed.append("libs/base")

# Where Qt may be included.
QT_FOLDERS = ["platform/qt"]
# Files that stand apart from the folder they sit in, with what they may
# include: the program meets the presenter in its entry alone.
FILE_RULES = {
    "app/main.cpp": MAY_INCLUDE["app"] + ["platform/qt"],
}

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
QT = re.compile(r'^\s*#\s*include\s+<Q')


def folder_of(path, folders):
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    broken = []
    for top in sorted({folder.split("/")[0] for folder in MAY_INCLUDE}):
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                folder = folder_of(path, MAY_INCLUDE)
                if folder is None:
                    continue
                allowed = FILE_RULES.get(path, MAY_INCLUDE[folder])
                with open(os.path.join(root, path), encoding="utf-8") as stream:
                    for number, line in enumerate(stream, 1):
                        quoted = QUOTED.match(line)
                        if quoted and folder_of(quoted.group(1), MAY_INCLUDE) not in allowed:
                            broken.append(f"{path}:{number}: {folder} may not include {quoted.group(1)}")
                        if QT.match(line) and folder_of(path, QT_FOLDERS) is None:
                            broken.append(f"{path}:{number}: {folder} may not include Qt")
    for line in broken:
        print(line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
