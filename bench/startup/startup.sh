#!/usr/bin/env bash
# Start-up benchmark of the installed program on a virtual X server: the time
# from exec until the settings sheet is mapped (the server's MapNotify for a
# window with the sheet's caption) and the program's peak resident memory,
# over interleaved runs of
#   cold      the system renderer with an empty Vulkan cache (the helper runs)
#   warm      the system renderer with the cache from an earlier start
#   scripted  the scripted renderer (no hardware asked)
#   bare      bench/startup/bare_dialog, the same controls in a plain Qt dialog
# and the Vulkan helper alone. Every run is a first run (no config.ini), so
# detection asks the adapter at once. Medians are printed.
#
# Usage: bench/startup/startup.sh [runs per variant, default 8]
# Needs a build with benchmarks (build/ or $BUILD_DIR) and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-8}
title="Настройки Quillfen"
timer="$build/bin/map_timer"
bare="$build/bin/bare_dialog"
for tool in "$timer" "$bare"; do
  [[ -x $tool ]] || { echo "missing $tool: build with CONFIG_BUILD_BENCHMARKS=ON" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/system" >/dev/null
cp -r "$work/system" "$work/scripted"
cp "$work/scripted/bin/linux/renderers/scripted/D3D.dll" \
   "$work/scripted/bin/linux/renderers/scripted/adapter.txt" "$work/scripted/bin/linux/"
mkdir -m 700 "$work/runtime"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export WINREG_ROOT="$work/winreg" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM

# One start: prints "<ms> <peak RSS KiB>".
start() {  # variant run
  case $1 in
    cold)     (cd "$work/system/bin/linux" && XDG_CACHE_HOME="$work/cold-$2" "$timer" "$title" 30 ./Config) ;;
    warm)     (cd "$work/system/bin/linux" && XDG_CACHE_HOME="$work/warm" "$timer" "$title" 30 ./Config) ;;
    scripted) (cd "$work/scripted/bin/linux" && XDG_CACHE_HOME="$work/none" "$timer" "$title" 30 ./Config) ;;
    bare)     "$timer" "$title" 30 "$bare" ;;
  esac
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $runs runs each"
start warm 0 >/dev/null  # fills the warm cache
variants=(cold warm scripted bare)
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

python3 - "$work/results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) == 3 and parts[1] != "timeout":
        rows.setdefault(parts[0], []).append((float(parts[1]), int(parts[2]) / 1024))
med = {k: (statistics.median(t for t, _ in v), statistics.median(r for _, r in v)) for k, v in rows.items()}
base = med.get("bare")
print(f"{'variant':10} {'runs':>4} {'ms':>8} {'x bare':>7} {'RSS MiB':>8} {'x bare':>7}")
for k in ("cold", "warm", "scripted", "bare", "helper"):
    if k not in med:
        continue
    t, r = med[k]
    tr = f"{t / base[0]:.2f}" if base else "-"
    rr = f"{r / base[1]:.2f}" if base and k != "helper" else "-"
    rs = f"{r:8.1f}" if k != "helper" else f"{'-':>8}"
    print(f"{k:10} {len(rows[k]):4} {t:8.1f} {tr:>7} {rs} {rr:>7}")
PY
