#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): everything, or with
# --target NAME only that target and what it needs. CONFIG_WARNINGS_AS_ERRORS=ON
# (CI sets it) makes any compiler warning fail the build, OFF lets warnings
# pass again; unset, the build folder keeps what it was given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
targets=()
if [[ ${1:-} == --target ]]; then
  targets=(--target "$2")
  shift 2
fi
warnings=()
[[ -z ${CONFIG_WARNINGS_AS_ERRORS:-} ]] || warnings=(-DCMAKE_COMPILE_WARNING_AS_ERROR="$CONFIG_WARNINGS_AS_ERRORS")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${warnings[@]}" "$@" >/dev/null
cmake --build "$build" "${targets[@]}"
