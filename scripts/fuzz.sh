#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# from a seed corpus (fuzz/seeds and the shipped profiles.xml).
#
#   scripts/fuzz.sh [seconds] [target...]
#
# Each target runs until `seconds` (default 60) have passed or RUNS
# executions (default unlimited) are done, whichever comes first. JOBS=n
# (default 1) runs n processes of each target on one shared corpus, RUNS split
# between them, so that a long run uses every core. The corpus grows in
# build-fuzz/corpus/<target>; inputs that break a property or crash land in
# build-fuzz/artifacts/, each process's output in build-fuzz/logs/ when JOBS
# is above 1. Not part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
jobs=${JOBS:-1}
runs=${RUNS:--1}
[ "$runs" -lt 0 ] || runs=$(( (runs + jobs - 1) / jobs ))
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_ini fuzz_xml fuzz_detect fuzz_registry fuzz_sway_reply fuzz_vulkan_answer)

"$root/scripts/install-deps.sh"
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCONFIG_BUILD_FUZZERS=ON -DCONFIG_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  case $target in
    fuzz_ini) seeds=("$root"/fuzz/seeds/ini/*); max_len=4096 ;;
    fuzz_xml|fuzz_detect) seeds=("$root"/fuzz/seeds/xml/* "$root/data/profiles.xml"); max_len=16384 ;;
    fuzz_registry) seeds=("$root"/fuzz/seeds/reg/*); max_len=4096 ;;
    fuzz_sway_reply) seeds=("$root"/fuzz/seeds/sway/*); max_len=4096 ;;
    fuzz_vulkan_answer) seeds=("$root"/fuzz/seeds/vulkan-answer/*); max_len=4096 ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
  esac
  corpus=$build/corpus/$target
  # libFuzzer takes folders as corpora (a file argument would only be run).
  mkdir -p "$corpus" "$build/seeds/$target"
  cp "${seeds[@]}" "$build/seeds/$target/"
  echo "== $target: ${seconds}s, max_len $max_len, $jobs process(es)"
  run=("$build/bin/$target" "$corpus" "$build/seeds/$target"
    -max_len="$max_len" -max_total_time="$seconds" -runs="$runs" -timeout=20
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-")
  if [ "$jobs" -eq 1 ]; then
    "${run[@]}"
    continue
  fi
  mkdir -p "$build/logs"
  pids=()
  for ((j = 0; j < jobs; j++)); do
    "${run[@]}" >"$build/logs/$target-$j.log" 2>&1 &
    pids+=($!)
  done
  status=0
  for ((j = 0; j < jobs; j++)); do
    wait "${pids[j]}" || status=1
    grep '^stat::\|^Done\|^==.*ERROR\|^SUMMARY' "$build/logs/$target-$j.log" | sed "s/^/[$j] /" || true
  done
  [ $status -eq 0 ] || { echo "$target: a process failed; see $build/logs/" >&2; exit 1; }
done
