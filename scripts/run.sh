#!/usr/bin/env bash
# Installs what is missing, builds what a game folder holds (not the tests and
# benchmarks), lays out a game folder in build/game and starts Config from its
# bin/linux, as the game would. Needs a display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target game
cmake --install "$build" --prefix "$build/game" >/dev/null
cd "$build/game/bin/linux"
exec ./Config "$@"
