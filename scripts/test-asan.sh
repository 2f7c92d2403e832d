#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the "asan" preset of CMakePresets.json, into build-asan/). Any memory
# error, leak or undefined behaviour fails the test it happens in.
# CONFIG_WARNINGS_AS_ERRORS as for scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
warnings=()
[[ -z ${CONFIG_WARNINGS_AS_ERRORS:-} ]] || warnings=(-DCMAKE_COMPILE_WARNING_AS_ERROR="$CONFIG_WARNINGS_AS_ERRORS")
cmake --preset asan "${warnings[@]}" >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
