#!/usr/bin/env python3
"""Checks that a game folder needs nothing of the player's system beyond the
host base (gamefolder/host-base.txt).

For every ELF file of the folder, plugins included:
  - each library it needs is found in the folder, the way the loader looks
    for it (the file's own DT_RPATH, then the DT_RPATH of the program that
    loads it: every program of the folder), or is one of the host base's;
  - it has no DT_RUNPATH (which would put LD_LIBRARY_PATH before the folder,
    and switch off the program's DT_RPATH for what the file needs), and its
    run path starts at $ORIGIN and stays inside the folder;
  - it asks the host's C library and C++ run-time for no symbol version newer
    than the host base states.

Usage: scripts/check-host-base.py [--versions] GAME_FOLDER
  --versions  also prints, per file, the newest version it asks of each.
Exits 0 when the folder passes, 1 with one line per finding when not.
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "gamefolder", "host-base.txt")


def read_table(path):
    sonames, ceilings = set(), {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            words = line.split()
            if not words or line.startswith("#"):
                continue
            if words[0] == "version":
                ceilings[words[1]] = version_key(words[2])
            else:
                sonames.add(words[0])
    return sonames, ceilings


def version_key(text):
    # A library's own version names may end in a dot before letters
    # (ALSA_0.9.0rc4 reads as 0.9.); the figures before it are the version.
    return tuple(int(part) for part in text.split(".") if part)


def is_elf(path):
    with open(path, "rb") as file:
        return file.read(4) == b"\x7fELF"


def dynamic(path):
    """The file's needed libraries, DT_RPATH and DT_RUNPATH entries, and
    whether it is a program (it names a program interpreter)."""
    text = subprocess.run(["readelf", "-dlW", path], capture_output=True, text=True, check=True).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", text)
    rpath = re.findall(r"\(RPATH\)\s+Library rpath: \[(.*)\]", text)
    runpath = re.findall(r"\(RUNPATH\)\s+Library runpath: \[(.*)\]", text)
    return needed, rpath, runpath, "Requesting program interpreter" in text


def version_needs(path):
    """{(library, prefix): newest version} of what the file asks of other libraries."""
    text = subprocess.run(["readelf", "-VW", path], capture_output=True, text=True, check=True).stdout
    newest = {}
    library = None
    in_needs = False
    for line in text.splitlines():
        if line.startswith("Version needs section"):
            in_needs = True
        elif line.startswith("Version ") and not line.startswith("Version needs"):
            in_needs = False
        if not in_needs:
            continue
        file_match = re.search(r"File: (\S+)", line)
        if file_match:
            library = file_match.group(1)
            continue
        name_match = re.search(r"Name: ([A-Z]+)_([0-9][0-9.]*)\b", line)
        if name_match and library:
            key = (library, name_match.group(1))
            version = version_key(name_match.group(2))
            newest[key] = max(newest.get(key, version), version)
    return newest


def elf_files(folder):
    for directory, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(directory, name)
            if not os.path.islink(path) and is_elf(path):
                yield path


def run_path(path, rpath, folder, findings):
    """The folders of the file's DT_RPATH, each checked to stay in the game folder."""
    shown = os.path.relpath(path, folder)
    folders = []
    for entry in ":".join(rpath).split(":"):
        if not entry:
            continue
        if not entry.startswith("$ORIGIN"):
            findings.append(f"{shown}: run path {entry} does not start at $ORIGIN")
            continue
        resolved = os.path.realpath(entry.replace("$ORIGIN", os.path.dirname(path), 1))
        if os.path.commonpath([resolved, folder]) != folder:
            findings.append(f"{shown}: run path {entry} leaves the game folder")
            continue
        folders.append(resolved)
    return folders


def check(folder, sonames, ceilings, report):
    findings = []
    folder = os.path.realpath(folder)
    files = {path: dynamic(path) for path in elf_files(folder)}
    # A library the loader does not find through the needing file's own run
    # path it looks for through the program's, whichever program of the
    # folder loaded it: only what every program's run path reaches counts.
    programs = [run_path(path, info[1], folder, []) for path, info in files.items() if info[3]]
    common = set.intersection(*(set(folders) for folders in programs)) if programs else set()
    if not programs:
        findings.append("no program in the folder")
    for path, (needed, rpath, runpath, _) in files.items():
        shown = os.path.relpath(path, folder)
        if runpath:
            findings.append(f"{shown}: DT_RUNPATH {runpath[0]}: LD_LIBRARY_PATH would come before the folder")
        search = run_path(path, rpath, folder, findings) + sorted(common)
        for library in needed:
            if any(os.path.exists(os.path.join(place, library)) for place in search):
                continue
            if library not in sonames:
                findings.append(f"{shown}: needs {library}, which is neither in the folder "
                                "(where the loader looks) nor in the host base")
        newest = version_needs(path)
        for (library, prefix), version in sorted(newest.items()):
            ceiling = ceilings.get(prefix)
            if ceiling and version > ceiling and library in sonames:
                findings.append(f"{shown}: asks {library} for {prefix}_{'.'.join(map(str, version))}, "
                                f"newer than the host base's {prefix}_{'.'.join(map(str, ceiling))}")
        if report:
            per_prefix = {}
            for (_, prefix), version in newest.items():
                if prefix in ceilings:
                    per_prefix[prefix] = max(per_prefix.get(prefix, version), version)
            asked = [f"{prefix}_{'.'.join(map(str, version))}" for prefix, version in sorted(per_prefix.items())]
            print(f"{shown}: {' '.join(asked) if asked else '-'}")
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--versions", action="store_true")
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        print(f"{args.folder}: no such folder", file=sys.stderr)
        return 2
    sonames, ceilings = read_table(TABLE)
    findings = check(args.folder, sonames, ceilings, args.versions)
    for finding in findings:
        print(finding)
    if not findings:
        print(f"{args.folder}: every file needs only the folder and the host base")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
