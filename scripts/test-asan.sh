#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the "asan" preset of CMakePresets.json, into build-asan/). Any memory
# error, leak or undefined behaviour fails the test it happens in; with
# CONFIG_WARNINGS_AS_ERRORS=ON (CI sets it) any compiler warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
cmake --preset asan -DCMAKE_COMPILE_WARNING_AS_ERROR="${CONFIG_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
