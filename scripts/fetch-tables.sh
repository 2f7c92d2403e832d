#!/usr/bin/env bash
# Unpacks the drivers' tables of graphics chips from Debian's newest suite
# into DIR, for scripts/make-profiles.py: pci.ids, libdrm-common's
# amdgpu.ids, the kernel headers' Intel and radeon PCI id lists, and
# nvidia-detect's lists of the chips each NVIDIA driver branch supports.
# apt runs on a state of its own under DIR, so the system's sources, lists
# and installed packages stay as they are. DIR/versions.txt names each
# package and version.
#
# DIR is a folder of this script's own: a new or empty one, or one it made
# before (it holds DIR/.fetch-tables and nothing but the tables). Any other
# folder is refused before anything in it is touched.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/fetch-tables.sh DIR

Unpacks the drivers' tables of graphics chips (pci.ids, amdgpu.ids, the
kernel's Intel and radeon id lists, nvidia-detect's lists) from Debian's
newest suite into DIR, for scripts/make-profiles.py DIR. DIR must be new,
empty, or a folder this script made (it holds DIR/.fetch-tables and the
tables only); it replaces the tables there. Any other folder is refused,
untouched, with status 2.

  CONFIG_TABLES_SUITE   the suite (default: sid)
  CONFIG_TABLES_MIRROR  the Debian mirror (default: scripts/debian-mirror.sh)
USAGE
}

case ${1:-} in
  -h | --help) usage; exit 0 ;;
  "" | -*) usage >&2; exit 2 ;;
esac
[[ $# -eq 1 ]] || { usage >&2; exit 2; }
dir=$1
marker=.fetch-tables

refuse() {
  echo "fetch-tables.sh: $dir: $*; nothing in it was touched (give a new or empty folder)" >&2
  exit 2
}

# The tables, as find(1) tests on a path; everything else unpacked is dropped.
tables=(-path '*/misc/pci.ids' -o -path '*/libdrm/amdgpu.ids' -o -path '*/nvidia/*.ids'
  -o -path '*/include/drm/intel/pciids.h' -o -path '*/include/drm/i915_pciids.h'
  -o -path '*/include/drm/xe_pciids.h' -o -path '*/include/drm/drm_pciids.h')

# What this script leaves in a folder: its marker, versions.txt, the tables,
# and apt's state of a run that was cut short.
if [[ -e $dir || -L $dir ]]; then
  [[ -d $dir ]] || refuse "not a folder"
  if [[ -n $(find "$dir" -mindepth 1 -maxdepth 1 -print -quit) ]]; then
    others=$(find "$dir" -mindepth 1 ! -type d ! -path "$dir/$marker" ! -path "$dir/versions.txt" \
      ! -path "$dir/.apt/*" ! \( -path "$dir/usr/*" \( "${tables[@]}" \) \) -print -quit)
    [[ -z $others ]] || refuse "it holds files fetch-tables.sh did not write, such as $others"
    if [[ ! -f $dir/$marker ]]; then
      [[ ! -f $dir/versions.txt ]] || refuse "it holds tables but no $marker (an earlier fetch-tables.sh left" \
        "none): remove the folder and fetch again"
      refuse "a folder fetch-tables.sh did not make (it has no $marker)"
    fi
  fi
fi

suite=${CONFIG_TABLES_SUITE:-sid}
mirror=${CONFIG_TABLES_MIRROR:-$("$(dirname "$0")/debian-mirror.sh")}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
echo "Made by scripts/fetch-tables.sh, which replaces the tables here." >"$dir/$marker"
state=$dir/.apt
rm -rf "$state"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/debs"
echo "deb $mirror $suite main non-free" >"$state/sources.list"
: >"$state/status"
apt_options=(
  -o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "Dir::State::status=$state/status"
  -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts=/dev/null
  -o APT::Architecture=amd64 -o APT::Sandbox::User=root -qq
)
apt-get "${apt_options[@]}" update
# The kernel headers' common part of the suite's current kernel.
arch_headers=$(apt-cache "${apt_options[@]}" depends linux-headers-amd64 |
  sed -n 's/^ *Depends: \(linux-headers-[0-9].*-amd64\)$/\1/p' | head -n1)
common=$(apt-cache "${apt_options[@]}" depends "$arch_headers" |
  sed -n 's/^ *Depends: \(linux-headers-[0-9].*-common\)$/\1/p' | head -n1)
[ -n "$common" ] || { echo "fetch-tables.sh: no kernel headers in $suite" >&2; exit 1; }
packages=(pci.ids libdrm-common "$common" nvidia-detect)
(cd "$state/debs" && apt-get "${apt_options[@]}" download "${packages[@]}")
rm -rf "${dir:?}/usr"
: >"$dir/versions.txt"
for deb in "$state"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dir"
  dpkg-deb -f "$deb" Package Version | paste -sd' ' | sed 's/^Package: \(.*\) Version: /\1 /' >>"$dir/versions.txt"
done
sort -o "$dir/versions.txt" "$dir/versions.txt"
rm -rf "$state"
# Only the tables stay: the kernel headers are some 80 MB.
find "$dir/usr" ! -type d ! \( "${tables[@]}" \) -delete
find "$dir/usr" -depth -type d -empty -delete
