#!/usr/bin/env bash
# Applies .clang-format to every tracked C++ file, in place. With --check it
# changes nothing and lists the files that do not match. Needs clang-format
# (Debian 12: apt-get install clang-format, version 14).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  status=0
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      status=1
    fi
  done
  exit $status
fi
clang-format --style=file -i "${files[@]}"
