#!/usr/bin/env python3
"""Checks that a game folder needs nothing of the player's system beyond the
host base (gamefolder/host-base.txt), and that the host base keeps only what
must be the host's.

The host base's groups each have a kind (KINDS), and a library is kept on
the host only as its kind allows: by name for the libraries the rule names
(the C library, GCC's run-time, GL dispatch, ...), by this machine's own
files for the rest: a "driver" library must be linked by one of the host's
GL or Vulkan drivers, a "dependency" by another library of the host base.

For every ELF file of the folder, plugins included:
  - each library it needs is found in the folder, the way the loader looks
    for it (the file's own DT_RPATH, then the DT_RPATH of the program that
    loads it: every program of the folder), or is one of the host base's;
  - it has no DT_RUNPATH (which would put LD_LIBRARY_PATH before the folder,
    and switch off the program's DT_RPATH for what the file needs), and its
    run path starts at $ORIGIN and stays inside the folder;
  - it asks the host's C library and C++ run-time for no symbol version newer
    than the host base states.

Usage: scripts/check-host-base.py [--versions] [--host-base FILE] GAME_FOLDER
  --versions   also prints, per file, the newest version it asks of each.
  --host-base  the table to check against (default gamefolder/host-base.txt).
Exits 0 when the folder passes, 1 with one line per finding when not.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "gamefolder", "host-base.txt")

# What may stay on the host, by kind: the libraries the rule names, or how a
# library of the kind is recognised on this machine. Everything else is
# carried. GLVND's libOpenGL is not among the dispatch libraries: Debian's
# XFCE, sway and GNOME go without it, Qt's Gui links it, and the folder
# carries it (it only forwards to libGLdispatch's current context).
KINDS = {
    "libc": {"ld-linux-x86-64.so.2", "libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1"},
    "gcc": {"libstdc++.so.6", "libgcc_s.so.1"},
    "gl": {"libEGL.so.1", "libGLX.so.0", "libGL.so.1", "libGLdispatch.so.0"},
    "vulkan": {"libvulkan.so.1"},
    "x11": {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1"},
    "driver": "linked by the host's GL or Vulkan drivers",
    "wayland": {"libwayland-client.so.0", "libwayland-egl.so.1"},
    "fonts": {"libfontconfig.so.1", "libfreetype.so.6", "libharfbuzz.so.0"},
    "dependency": "linked by another library of the host base",
    "dbus": {"libdbus-1.so.3"},
    "server": {"libpulse.so.0"},
}

# The host's drivers, whose own libraries a "driver" entry must be among.
DRIVERS = ["libGLX_mesa.so.0", "libEGL_mesa.so.0", "libGLX_nvidia.so.0", "libEGL_nvidia.so.0"]
DRIVER_GLOBS = ["dri/*_dri.so", "libvulkan_*.so"]


def read_table(path):
    """The sonames, the version ceilings, and each library's (kind, line number)."""
    sonames, ceilings, kinds = set(), {}, {}
    kind = None
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            words = line.split()
            if line.startswith("## "):
                kind = (line[3:].split(":", 1)[0].strip(), number)
            if not words or line.startswith("#"):
                continue
            if words[0] == "version":
                ceilings[words[1]] = version_key(words[2])
            else:
                sonames.add(words[0])
                kinds[words[0]] = (kind[0] if kind else None, number)
    return sonames, ceilings, kinds


def host_libraries():
    """{soname: path} of this machine's x86-64 libraries, as the loader's cache has them."""
    # ldconfig lives in /sbin, which a user's PATH may not hold.
    ldconfig = shutil.which("ldconfig") or "/sbin/ldconfig"
    text = subprocess.run([ldconfig, "-p"], capture_output=True, text=True, check=True).stdout
    found = {}
    for match in re.finditer(r"^\s+(\S+) \((.*)\) => (\S+)$", text, re.M):
        if "x86-64" in match.group(2):
            found.setdefault(match.group(1), match.group(3))
    return found


def driver_files(libraries):
    paths = [libraries[name] for name in DRIVERS if name in libraries]
    folders = {os.path.dirname(path) for path in libraries.values()}
    for folder in sorted(folders):
        for pattern in DRIVER_GLOBS:
            paths += sorted(glob.glob(os.path.join(folder, pattern)))
    return paths


def check_rule(table, sonames, kinds):
    """Findings for host-base entries the rule does not keep on the host."""
    findings = []
    shown = os.path.relpath(table, ROOT) if table.startswith(ROOT + os.sep) else table
    libraries = host_libraries()
    needed_by = {}

    def linked_by(paths):
        names = set()
        for path in paths:
            if path not in needed_by:
                needed_by[path] = set(dynamic(path)[0])
            names |= needed_by[path]
        return names

    drivers = driver_files(libraries)
    for soname, (kind, number) in sorted(kinds.items(), key=lambda item: item[1][1]):
        where = f"{shown}:{number}: {soname}"
        rule = KINDS.get(kind)
        if rule is None:
            findings.append(f"{where}: kind {kind or '(none)'} is not one the host keeps "
                            f"({', '.join(KINDS)}); carry it")
        elif isinstance(rule, set):
            if soname not in rule:
                findings.append(f"{where}: not one of the {kind} libraries the host keeps; carry it")
        elif kind == "driver":
            if not drivers:
                findings.append(f"{where}: no GL or Vulkan driver on this machine to tell whether it loads it")
            elif soname not in linked_by(drivers):
                findings.append(f"{where}: no GL or Vulkan driver of this machine links it; carry it")
        elif kind == "dependency":
            others = [libraries[name] for name in sonames if name != soname and name in libraries]
            if soname not in linked_by(others):
                findings.append(f"{where}: no other library of the host base links it; carry it")
    return findings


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
    parser.add_argument("--host-base", default=TABLE)
    parser.add_argument("folder")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        print(f"{args.folder}: no such folder", file=sys.stderr)
        return 2
    table = os.path.abspath(args.host_base)
    sonames, ceilings, kinds = read_table(table)
    findings = check_rule(table, sonames, kinds) + check(args.folder, sonames, ceilings, args.versions)
    for finding in findings:
        print(finding)
    if not findings:
        print(f"{args.folder}: every file needs only the folder and the host base")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
