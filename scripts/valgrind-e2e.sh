#!/usr/bin/env bash
# Runs the installed program under valgrind's memcheck the way the end-to-end
# test runs it: a game folder with the scripted renderer as D3D.dll, Config
# started from bin/linux on a virtual X server, and OK (Return) or Cancel
# (ctrl+Tab to visit the Audio page, then Escape) pressed with xdotool.
# Fails on any memcheck error or definite leak.
#
#   scripts/valgrind-e2e.sh            # both runs, from the build in build/
#   BUILD_DIR=... scripts/valgrind-e2e.sh ok
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(ok cancel)
title="Настройки Quillfen"

"$root/scripts/install-deps.sh"
if ! command -v valgrind >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends valgrind
fi
cmake --build "$build" --target Config Engine renderer_scripted >/dev/null

work=$(mktemp -d)
server=
# shellcheck disable=SC2317 # run by the EXIT trap, which shellcheck 0.9 does not follow past the last exit
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

status=0
for run in "${runs[@]}"; do
  game=$work/$run
  mkdir -p "$game/bin/linux" "$game/data" "$game/winreg" "$game/runtime"
  chmod 700 "$game/runtime"
  cp "$build/bin/Config" "$build/bin/libEngine.so" "$game/bin/linux/"
  cp "$(find "$build" -path '*renderers/scripted/D3D.dll' | head -n1)" "$game/bin/linux/D3D.dll"
  cp "$root/libs/renderer/scripted/adapter.txt" "$game/bin/linux/"
  cp "$root/data/profiles.xml" "$game/data/"

  (cd "$game/bin/linux" &&
   WINREG_ROOT=$game/winreg XDG_RUNTIME_DIR=$game/runtime \
   valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
     --show-leak-kinds=definite --error-exitcode=1 --num-callers=30 --child-silent-after-fork=yes \
     --suppressions="$root/scripts/valgrind-third-party.supp" --log-file="$work/$run.%p.log" \
     ./Config) &
  program=$!
  window=$(timeout 120 xdotool search --sync --name "^$title\$" | head -n1)
  if [ "$run" = cancel ]; then
    xdotool key --window "$window" ctrl+Tab
    sleep 2
    xdotool key --window "$window" Escape
  else
    xdotool key --window "$window" Return
  fi
  if wait "$program"; then result=passed; else result=failed; status=1; fi
  written=no
  [ -e "$game/data/config.ini" ] && written=yes
  echo "== $run: memcheck $result, config.ini written: $written"
  for log in "$work/$run".*.log; do
    grep -E "Command:|ERROR SUMMARY|definitely lost:|indirectly lost:" "$log" || true
    [ $result = passed ] || cat "$log"
  done
done
exit $status
