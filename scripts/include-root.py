#!/usr/bin/env python3
"""Rewrites every quoted #include of the tracked C++ files to its path from the
repository root, the one include root. A name is looked up as the compiler
would: the including file's own folder first, then the one tracked file of
that name. Touches #include lines only; run it again after a merge."""
import collections
import os
import re
import subprocess
import sys

root = subprocess.check_output(["git", "rev-parse", "--show-toplevel"], text=True).strip()
os.chdir(root)
files = subprocess.check_output(["git", "ls-files", "*.cpp", "*.h"], text=True).split()
tracked = set(files)
by_name = collections.defaultdict(list)
for f in files:
    by_name[os.path.basename(f)].append(f)

include = re.compile(r'^(\s*#\s*include\s+")([^"]+)(".*)$')
unresolved = []
for f in files:
    with open(f, encoding="utf-8") as stream:
        lines = stream.read().split("\n")
    changed = False
    for i, line in enumerate(lines):
        m = include.match(line)
        if not m or m.group(2) in tracked:
            continue
        name = m.group(2)
        beside = os.path.normpath(os.path.join(os.path.dirname(f), name))
        if beside in tracked:
            target = beside
        elif len(by_name[os.path.basename(name)]) == 1:
            target = by_name[os.path.basename(name)][0]
        else:
            unresolved.append(f"{f}:{i + 1}: {name}")
            continue
        lines[i] = m.group(1) + target + m.group(3)
        changed = True
    if changed:
        with open(f, "w", encoding="utf-8") as stream:
            stream.write("\n".join(lines))
for entry in unresolved:
    print("unresolved:", entry, file=sys.stderr)
sys.exit(1 if unresolved else 0)
