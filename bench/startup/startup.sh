#!/usr/bin/env bash
# Start-up benchmark of the installed program on a virtual X server: the time
# from exec until the settings sheet is mapped (the server's MapNotify for a
# window with the sheet's caption) and the program's peak resident memory,
# over interleaved runs of
#   cold      the system renderer with an empty Vulkan cache (the helper runs)
#   warm      the system renderer with the cache from an earlier start
#   scripted  the scripted renderer (no hardware asked)
#   pad       as scripted, with a game controller connected (SDL's virtual
#             joystick, preloaded: bench/startup/VirtualPad.cpp)
#   no-sdl    as scripted, on a machine without SDL (the same preload refuses it)
#   bare      bench/startup/bare_dialog, the same controls in a plain Qt dialog
#   cold-ini  as cold, but with a config.ini (a later run after a driver
#             update): no detection, so the sheet is built while the helper runs
#   shipped-cold, shipped-warm
#             as cold and warm, in the game folder as it ships (its own Qt,
#             ICU and plugins); the others run the same files with the
#             system's Qt
# and the Vulkan helper alone. The other runs are first runs (no config.ini),
# so detection asks the adapter at once. Medians are printed, and the
# shipped folder's against the system Qt's.
#
# Usage: bench/startup/startup.sh [runs per variant, default 8]
#   PAGE_CACHE=cold  before every start, Qt and ICU (the system's and the
#                    folder's) and the game folders' files leave the page
#                    cache, as after a reboot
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

cmake --install "$build" --prefix "$work/shipped" --strip >/dev/null
# The same files without what the folder carries: the system's Qt.
cp -r "$work/shipped" "$work/system"
rm -r "$work/system/bin/linux/lib" "$work/system/bin/linux/plugins" "$work/system/bin/linux/qt.conf"
cp -r "$work/system" "$work/scripted"
cp -r "$work/system" "$work/later"
printf '[Video]\nXRes=1024\nYRes=768\n' >"$work/later/data/config.ini"
cp "$build/renderers/scripted/D3D.dll" "$build/renderers/scripted/adapter.txt" "$work/scripted/bin/linux/"
mkdir -m 700 "$work/runtime"
system_qt=/usr/lib/x86_64-linux-gnu
mapfile -t cold_files < <(find "$work" "$system_qt/qt6/plugins" -type f; ls "$system_qt"/libQt6*.so.* "$system_qt"/libicu*.so.*)

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export WINREG_ROOT="$work/winreg" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM

# One start: prints "<ms> <peak RSS KiB>".
start() {  # variant run
  if [[ ${PAGE_CACHE:-warm} == cold ]]; then
    for file in "${cold_files[@]}"; do dd if="$file" iflag=nocache count=0 status=none; done
  fi
  case $1 in
    cold)     (cd "$work/system/bin/linux" && XDG_CACHE_HOME="$work/cold-$2" "$timer" "$title" 30 ./Config) ;;
    warm)     (cd "$work/system/bin/linux" && XDG_CACHE_HOME="$work/warm" "$timer" "$title" 30 ./Config) ;;
    cold-ini) (cd "$work/later/bin/linux" && XDG_CACHE_HOME="$work/cold-ini-$2" "$timer" "$title" 30 ./Config) ;;
    scripted) (cd "$work/scripted/bin/linux" && XDG_CACHE_HOME="$work/none" "$timer" "$title" 30 ./Config) ;;
    pad)      (cd "$work/scripted/bin/linux" && XDG_CACHE_HOME="$work/none" LD_PRELOAD="$pad" "$timer" "$title" 30 ./Config) ;;
    no-sdl)   (cd "$work/scripted/bin/linux" && XDG_CACHE_HOME="$work/none" VIRTUAL_PAD=no-sdl LD_PRELOAD="$pad" \
                 "$timer" "$title" 30 ./Config) ;;
    bare)     "$timer" "$title" 30 "$bare" ;;
    shipped-cold) (cd "$work/shipped/bin/linux" && XDG_CACHE_HOME="$work/shipped-cold-$2" "$timer" "$title" 30 ./Config) ;;
    shipped-warm) (cd "$work/shipped/bin/linux" && XDG_CACHE_HOME="$work/warm" "$timer" "$title" 30 ./Config) ;;
  esac
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $runs runs each, page cache ${PAGE_CACHE:-warm}"
start warm 0 >/dev/null  # fills the warm cache
variants=(cold shipped-cold warm shipped-warm scripted pad no-sdl bare cold-ini)
for i in $(seq "$runs"); do
  for v in "${variants[@]}"; do
    echo "$v $(start "$v" "$i")" >>"$work/results"
  done
  # The helper alone, as the cold start runs it.
  t0=$(date +%s%N)
  "$work/system/bin/linux/vulkan-probe" 5 >/dev/null 2>&1 || true
  echo "helper $(( ($(date +%s%N) - t0) / 1000000 )) 0" >>"$work/results"
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# The median of column $2 (1: ms, 2: KiB) of one variant's rows.
median() {
  awk -v v="$1" -v c="$2" '$1 == v && $2 != "timeout" { print $(c + 1) }' "$work/results" | sort -n |
    awk '{ a[NR] = $1 } END { if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'
}
bare_ms=$(median bare 1)
bare_kib=$(median bare 2)
printf '%-13s %8s %7s %8s %7s\n' variant ms "x bare" "RSS MiB" "x bare"
for v in cold shipped-cold warm shipped-warm scripted pad no-sdl bare cold-ini helper; do
  ms=$(median "$v" 1)
  [[ -n $ms ]] || continue
  if [[ $v == helper ]]; then
    awk -v m="$ms" -v b="$bare_ms" 'BEGIN { printf "%-13s %8.1f %7.2f %8s %7s\n", "helper", m, m / b, "-", "-" }'
  else
    awk -v v="$v" -v m="$ms" -v b="$bare_ms" -v k="$(median "$v" 2)" -v bk="$bare_kib" \
      'BEGIN { printf "%-13s %8.1f %7.2f %8.1f %7.2f\n", v, m, m / b, k / 1024, k / bk }'
  fi
done
for v in cold warm; do
  awk -v v="$v" -v m="$(median "shipped-$v" 1)" -v b="$(median "$v" 1)" -v k="$(median "shipped-$v" 2)" \
    -v bk="$(median "$v" 2)" 'BEGIN { printf "shipped-%s against the system Qt: time %.3fx, RSS %.3fx\n", v, m / b, k / bk }'
done
