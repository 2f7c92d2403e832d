#!/usr/bin/env python3
"""The shipped database is what scripts/make-profiles.py makes of the
drivers' tables and of the game's own tables (data/chips.txt,
data/chips-left-out.txt): made twice from the same tables it is
byte-identical, and made from the tables its header names (the drivers'
tables' Debian package versions and their files' hash, the own tables'
hashes) it is the shipped file.

Without the drivers' tables (scripts/fetch-tables.sh, which
scripts/install-deps.sh runs) there is nothing to regenerate from: the test
is skipped (status 77). Drivers' tables other than the ones the shipped
file names (Debian's newer packages) make the database due: it is to be
made again from them when the maintainer chooses, and until then only the
two makings are compared. The game's own tables are part of the
repository: the shipped file always follows them.

usage: regenerate_test.py MAKE_PROFILES TABLES SHIPPED
"""
import os
import re
import subprocess
import sys
import tempfile

HEADER = re.compile(r"ships them:\n(?P<tables>.*?)\n  and from the game's own tables beside them:\n(?P<own>.*?)\n  Edit",
                    re.S)


def sources(text, name):
    match = HEADER.search(text)
    if not match:
        sys.exit(f"{name}'s header does not say what it was made from")
    return match.group("tables"), match.group("own")


def main():
    script, tables, shipped = sys.argv[1:4]
    if not os.path.isfile(os.path.join(tables, "versions.txt")):
        print(f"no tables in {tables} (scripts/fetch-tables.sh {tables}): skipped")
        sys.exit(77)
    command = f"{script} {tables} -o {shipped}"
    makings = [subprocess.run([sys.executable, script, tables], capture_output=True, text=True) for _ in range(2)]
    for making in makings:
        if making.returncode != 0:
            sys.exit(f"make-profiles.py {tables} failed:\n{making.stderr}")
    made = makings[0].stdout
    if made != makings[1].stdout:
        sys.exit("two makings from the same tables differ")
    with open(shipped, encoding="utf-8") as f:
        current = f.read()
    if made == current:
        print(f"{shipped} is what make-profiles.py makes of the tables it names:\n{sources(made, 'the database')[0]}")
        return
    made_tables, made_own = sources(made, "the database made")
    shipped_tables, shipped_own = sources(current, shipped)
    if made_own == shipped_own and made_tables != shipped_tables:
        print(f"{shipped} is due to be made again: the drivers' tables in {tables} are not the ones it was made "
              f"from (they name\n{made_tables}\nit names\n{shipped_tables})\nDue means: Debian's tables moved on "
              f"(or these were edited); the shipped file stays right for the tables it names, and is to be made "
              f"again from these when its maintainer chooses: {command}")
        return
    # The shipped file misstates its sources, or what they make: what a
    # maintainer would see on making it again.
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "profiles.xml")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(current)
        diff = subprocess.run([sys.executable, script, tables, "--against", copy], capture_output=True, text=True)
    why = ("the game's own tables changed since it was made" if made_own != shipped_own
           else "it is not what make-profiles.py makes of the tables it names")
    sys.exit(f"{shipped}: {why}. Make it again: {command}\n"
             f"That changes, for players:\n{diff.stderr.replace(copy, shipped)}")


if __name__ == "__main__":
    main()
