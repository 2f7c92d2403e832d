"""The game's own tables of chips, beside the drivers' ones, as
scripts/make-profiles.py reads them (both are plain text a maintainer edits
and reviews like code; '#' starts a comment, blank lines are fine):

- data/chips.txt, chips the drivers' tables do not list yet (a card that
  came out this week) or list without placing them, one a line:

      10de:2f10 | Blackwell | NVIDIA GeForce RTX 5070 SUPER

  the ids as lspci -nn prints them, the generation (a row of
  make-profiles.py --generations-table) or a profile's element, and the
  name the driver gives the chip.

- data/chips-left-out.txt, chips of the drivers' tables that no profile
  lists on purpose, one chip or one kind of chip a line, with the reason:

      8086:/^INTEL_(PVC|CRI)_IDS$/ | compute cards without a display output

  a vendor and a device id, or a vendor and a pattern (Python's re, any
  case) searched for in every name the tables give a chip.
"""
import hashlib
import os
import re
from collections import namedtuple

Row = namedtuple("Row", "vendor device placement name path line")
LeftOut = namedtuple("LeftOut", "vendor device pattern reason line")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHIPS = os.path.join(ROOT, "data", "chips.txt")
LEFT_OUT = os.path.join(ROOT, "data", "chips-left-out.txt")


class TableError(Exception):
    """Lines of a table that cannot be read, each as PATH:LINE: what."""


def shown(path):
    """The path as the database's header and the messages name it: from the
    repository's root when it is inside it."""
    path = os.path.abspath(path)
    return os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path


def digest(path):
    """The table's content hash, as the database's header names it."""
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def _lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if text:
                yield number, text


def _ids(text):
    match = re.fullmatch(r"([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4})", text)
    return (int(match.group(1), 16), int(match.group(2), 16)) if match else None


def read_chips(path):
    """[Row] of data/chips.txt; raises TableError for the lines it cannot read."""
    rows, errors, seen = [], [], {}
    for number, text in _lines(path):
        where = f"{shown(path)}:{number}"
        fields = [field.strip() for field in text.split("|", 2)]
        ids = _ids(fields[0])
        if len(fields) != 3 or not ids or not fields[1] or not fields[2]:
            errors.append(f"{where}: not 'vendor:device | generation | name' (such as "
                          f"'10de:2f10 | Blackwell | NVIDIA GeForce RTX 5070 SUPER')")
            continue
        if ids in seen:
            errors.append(f"{where}: {fields[0]} stands on line {seen[ids]} already")
            continue
        seen[ids] = number
        rows.append(Row(ids[0], ids[1], fields[1], fields[2], path, number))
    if errors:
        raise TableError("\n".join(errors))
    return rows


def read_left_out(path):
    """[LeftOut] of data/chips-left-out.txt; raises TableError for the lines it
    cannot read."""
    rows, errors = [], []
    for number, text in _lines(path):
        where = f"{shown(path)}:{number}"
        # A pattern may hold "|": it ends at the first "/" before the bar.
        match = re.fullmatch(r"([0-9A-Fa-f]{4}):(?:([0-9A-Fa-f]{4})|/(.+?)/)\s*\|\s*(.+)", text)
        if not match:
            errors.append(f"{where}: not 'vendor:device | reason' or 'vendor:/pattern/ | reason'")
            continue
        vendor, device, pattern, reason = match.groups()
        try:
            compiled = re.compile(pattern, re.I) if pattern else None
        except re.error as error:
            errors.append(f"{where}: the pattern /{pattern}/ does not compile: {error}")
            continue
        rows.append(LeftOut(int(vendor, 16), int(device, 16) if device else None, compiled, reason, number))
    if errors:
        raise TableError("\n".join(errors))
    return rows


def leaves_out(row, chip):
    """Whether a row of the left-out table names the chip."""
    if row.vendor != chip.vendor:
        return False
    if row.device is not None:
        return row.device == chip.device
    return any(name and row.pattern.search(name) for name in chip.names)
