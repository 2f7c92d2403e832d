#!/usr/bin/env bash
# Applies .clang-format to every tracked C++ file, in place. With --check it
# changes nothing, lists the files that do not match and fails when there are
# any (CI runs it first). Data tables stand between "// clang-format off" and
# "// clang-format on", one row a line. Needs clang-format 14 (Debian 12's
# package clang-format, which scripts/install-deps.sh installs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Other versions lay the same code out differently.
version=$(clang-format --version)
if [[ $version != *" 14."* ]]; then
  echo "format.sh: needs clang-format 14, found: $version" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  # One clang-format for the whole tree: a process per file takes minutes.
  if ! report=$(clang-format --style=file --dry-run -Werror "${files[@]}" 2>&1); then
    differing=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error: code should be clang-formatted' <<<"$report" |
      cut -d: -f1 | sort -u) || true
    printf '%s\n' "${differing:-$report}"
    echo "format.sh: these files differ from .clang-format; scripts/format.sh formats them" >&2
    exit 1
  fi
  exit 0
fi
clang-format --style=file -i "${files[@]}"
