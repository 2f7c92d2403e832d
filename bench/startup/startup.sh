#!/usr/bin/env bash
# Start-up benchmark of the installed program on a virtual X server: the time
# from exec until the settings sheet is mapped (the server's MapNotify for a
# window with the sheet's caption) and the program's peak resident memory,
# over interleaved runs of
#   cold      the system renderer with an empty Vulkan cache (the helper runs)
#   warm      the system renderer with the cache from an earlier start
#   scripted  the scripted renderer (no hardware asked)
#   pad       as scripted, with a game controller connected: an event device
#             with a gamepad's buttons (CONFIG_INPUT_ROOT), and SDL's virtual
#             joystick as what SDL reads (preloaded: bench/startup/VirtualPad.cpp)
#   no-sdl    as pad, on a machine without SDL (the same preload refuses it)
#   bare      bench/startup/bare_dialog, the same controls in a plain Qt dialog
#   cold-ini  as cold, but with a config.ini (a later run after a driver
#             update): no detection, so the sheet is built while the helper runs
#   shipped-cold, shipped-warm
#             as cold and warm, in the game folder as it ships (its own Qt,
#             ICU and plugins); the others run the same files with the
#             system's Qt
# and the Vulkan helper alone. The other runs are first runs (no config.ini),
# so detection asks the adapter at once; all but pad and no-sdl on a machine
# without a game controller (an empty CONFIG_INPUT_ROOT). Medians are
# printed, and the shipped folder's against the system Qt's.
#
# Usage: bench/startup/startup.sh [runs per variant, default 8]
#   PAGE_CACHE=cold  before every start, the game folders' files and the
#                    system's copies of what the folder carries (Qt, ICU and
#                    the rest, Qt's plugins) leave the page cache, as after a
#                    reboot; pages another process has mapped stay, so on a
#                    machine where other Qt programs run, the system's Qt
#                    starts warmer than the folder's own copies
#   BASELINE=DIR     another build (an earlier commit's) run in the same
#                    rounds, each of its starts right after the same variant
#                    of this one; its rows are marked "@base", and each
#                    variant is compared with the baseline's
# Needs a build with benchmarks (build/ or $BUILD_DIR) and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-8}
title="Настройки Quillfen"
timer="$build/bin/map_timer"
bare="$build/bin/bare_dialog"
pad="$build/bin/libvirtual_pad.so"
for tool in "$timer" "$bare" "$pad"; do
  [[ -f $tool ]] || { echo "missing $tool: build with CONFIG_BUILD_BENCHMARKS=ON" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The game folders of one build under $work/<tree>.
lay_out() {  # build tree
  local to="$work/$2"
  cmake --install "$1" --prefix "$to/shipped" --strip >/dev/null
  # The same files without what the folder carries: the system's Qt.
  cp -r "$to/shipped" "$to/system"
  rm -r "$to/system/bin/linux/lib" "$to/system/bin/linux/plugins" "$to/system/bin/linux/qt.conf"
  cp -r "$to/system" "$to/scripted"
  cp -r "$to/system" "$to/later"
  printf '[Video]\nXRes=1024\nYRes=768\n' >"$to/later/data/config.ini"
  cp "$1/renderers/scripted/D3D.dll" "$1/renderers/scripted/adapter.txt" "$to/scripted/bin/linux/"
}
trees=(now)
lay_out "$build" now
if [[ -n ${BASELINE:-} ]]; then
  trees+=(base)
  lay_out "$BASELINE" base
fi
mkdir -m 700 "$work/runtime"
# Input devices: none, or one gamepad (the capabilities of a ROG Ally X's
# own, as its owner listed them in ShadowBlip/InputPlumber pull request #148).
mkdir -p "$work/no-pad/dev/input" "$work/no-pad/sys/class/input" "$work/pad/dev/input" \
  "$work/pad/sys/class/input/event3/device/capabilities"
echo "3fff000000000000 0 0 0 0" >"$work/pad/sys/class/input/event3/device/capabilities/key"
: >"$work/pad/dev/input/event3"
# What a cold start reads from the disk: the game folders, and of the system
# the Qt plugins and every library the folder carries a copy of (Qt, ICU and
# the rest), so the system's Qt and the folder's start from the same place.
system_libs=/usr/lib/x86_64-linux-gnu
mapfile -t cold_files < <(
  find "$work" "$system_libs/qt6/plugins" -type f
  for carried in "$work/now/shipped/bin/linux/lib"/*; do
    [[ -e $system_libs/${carried##*/} ]] && readlink -f "$system_libs/${carried##*/}"
  done | sort -u)

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export WINREG_ROOT="$work/winreg" XDG_RUNTIME_DIR="$work/runtime" CONFIG_INPUT_ROOT="$work/no-pad"
unset QT_QPA_PLATFORM SDL_JOYSTICK_DEVICE

# One start: prints "<ms> <peak RSS KiB>".
start() {  # variant run tree
  if [[ ${PAGE_CACHE:-warm} == cold ]]; then
    for file in "${cold_files[@]}"; do dd if="$file" iflag=nocache count=0 status=none; done
  fi
  local at="$work/$3" cache="$work/cache-$3"
  case $1 in
    cold)     (cd "$at/system/bin/linux" && XDG_CACHE_HOME="$cache/cold-$2" "$timer" "$title" 30 ./Config) ;;
    warm)     (cd "$at/system/bin/linux" && XDG_CACHE_HOME="$cache/warm" "$timer" "$title" 30 ./Config) ;;
    cold-ini) (cd "$at/later/bin/linux" && XDG_CACHE_HOME="$cache/cold-ini-$2" "$timer" "$title" 30 ./Config) ;;
    scripted) (cd "$at/scripted/bin/linux" && XDG_CACHE_HOME="$cache/none" "$timer" "$title" 30 ./Config) ;;
    pad)      (cd "$at/scripted/bin/linux" && XDG_CACHE_HOME="$cache/none" CONFIG_INPUT_ROOT="$work/pad" \
                 LD_PRELOAD="$pad" "$timer" "$title" 30 ./Config) ;;
    no-sdl)   (cd "$at/scripted/bin/linux" && XDG_CACHE_HOME="$cache/none" CONFIG_INPUT_ROOT="$work/pad" \
                 VIRTUAL_PAD=no-sdl LD_PRELOAD="$pad" "$timer" "$title" 30 ./Config) ;;
    bare)     "$timer" "$title" 30 "$bare" ;;
    shipped-cold) (cd "$at/shipped/bin/linux" && XDG_CACHE_HOME="$cache/shipped-cold-$2" "$timer" "$title" 30 ./Config) ;;
    shipped-warm) (cd "$at/shipped/bin/linux" && XDG_CACHE_HOME="$cache/warm" "$timer" "$title" 30 ./Config) ;;
  esac
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $runs runs each, page cache ${PAGE_CACHE:-warm}"
for tree in "${trees[@]}"; do start warm 0 "$tree" >/dev/null; done  # fills the warm caches
variants=(cold shipped-cold warm shipped-warm scripted pad no-sdl bare cold-ini)
# A variant's name as a row gives it: "@base" marks the baseline's.
row() { [[ $2 == now ]] && echo "$1" || echo "$1@$2"; }
for i in $(seq "$runs"); do
  for v in "${variants[@]}"; do
    for tree in "${trees[@]}"; do
      [[ $v == bare && $tree != now ]] && continue
      echo "$(row "$v" "$tree") $(start "$v" "$i" "$tree")" >>"$work/results"
    done
  done
  # The helper alone, as the cold start runs it.
  for tree in "${trees[@]}"; do
    t0=$(date +%s%N)
    "$work/$tree/system/bin/linux/vulkan-probe" 5 >/dev/null 2>&1 || true
    echo "$(row helper "$tree") $(( ($(date +%s%N) - t0) / 1000000 )) 0" >>"$work/results"
  done
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# The median of column $2 (1: ms, 2: KiB) of one variant's rows.
median() {
  awk -v v="$1" -v c="$2" '$1 == v && $2 != "timeout" { print $(c + 1) }' "$work/results" | sort -n |
    awk '{ a[NR] = $1 } END { if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'
}
bare_ms=$(median bare 1)
bare_kib=$(median bare 2)
printf '%-18s %8s %7s %8s %7s\n' variant ms "x bare" "RSS MiB" "x bare"
for name in cold shipped-cold warm shipped-warm scripted pad no-sdl bare cold-ini helper; do
  for tree in "${trees[@]}"; do
    v=$(row "$name" "$tree")
    ms=$(median "$v" 1)
    [[ -n $ms ]] || continue
    if [[ $name == helper ]]; then
      awk -v v="$v" -v m="$ms" -v b="$bare_ms" 'BEGIN { printf "%-18s %8.1f %7.2f %8s %7s\n", v, m, m / b, "-", "-" }'
    else
      awk -v v="$v" -v m="$ms" -v b="$bare_ms" -v k="$(median "$v" 2)" -v bk="$bare_kib" \
        'BEGIN { printf "%-18s %8.1f %7.2f %8.1f %7.2f\n", v, m, m / b, k / 1024, k / bk }'
    fi
  done
done
for v in cold warm; do
  awk -v v="$v" -v m="$(median "shipped-$v" 1)" -v b="$(median "$v" 1)" -v k="$(median "shipped-$v" 2)" \
    -v bk="$(median "$v" 2)" 'BEGIN { printf "shipped-%s against the system Qt: time %.3fx, RSS %.3fx\n", v, m / b, k / bk }'
done
if [[ -n ${BASELINE:-} ]]; then
  for v in cold shipped-cold warm shipped-warm scripted pad no-sdl cold-ini; do
    awk -v v="$v" -v m="$(median "$v" 1)" -v b="$(median "$v@base" 1)" -v k="$(median "$v" 2)" \
      -v bk="$(median "$v@base" 2)" 'BEGIN { printf "%s against the baseline: time %.3fx, RSS %.3fx\n", v, m / b, k / bk }'
  done
fi
