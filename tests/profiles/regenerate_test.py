#!/usr/bin/env python3
"""The shipped database is what scripts/make-profiles.py makes of the
drivers' tables: made twice from the same tables it is byte-identical, and
made from the tables the shipped file names (their Debian package versions,
in its header) it is the shipped file.

Without the tables (scripts/fetch-tables.sh, which scripts/install-deps.sh
runs) there is nothing to regenerate from: the test is skipped (status 77).
With tables newer than the shipped file's, only the two makings are
compared, and the test says the database is due to be made again.

usage: regenerate_test.py MAKE_PROFILES TABLES SHIPPED
"""
import os
import subprocess
import sys


def main():
    script, tables, shipped = sys.argv[1:4]
    if not os.path.isfile(os.path.join(tables, "versions.txt")):
        print(f"no tables in {tables} (scripts/fetch-tables.sh {tables}): skipped")
        sys.exit(77)
    first, second = (subprocess.run([sys.executable, script, tables], capture_output=True, check=True).stdout
                     for _ in range(2))
    if first != second:
        sys.exit("two makings from the same tables differ")
    with open(shipped, "rb") as f:
        current = f.read()
    versions = [line for line in open(os.path.join(tables, "versions.txt")).read().split("\n") if line]
    if all(f"    {line}\n".encode() in current for line in versions):
        if first != current:
            sys.exit(f"{shipped} is not what make-profiles.py makes of the tables it names: make it again")
        print(f"{shipped} is what make-profiles.py makes of {', '.join(versions)}")
    else:
        print(f"the tables in {tables} ({', '.join(versions)}) are newer than {shipped}'s: "
              f"scripts/make-profiles.py {tables} > {shipped}")


if __name__ == "__main__":
    main()
