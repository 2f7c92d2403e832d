#!/usr/bin/env bash
# Unpacks the drivers' tables of graphics chips from Debian's newest suite
# into DIR, for scripts/make-profiles.py: pci.ids, libdrm-common's
# amdgpu.ids, the kernel headers' Intel and radeon PCI id lists, and
# nvidia-detect's lists of the chips each NVIDIA driver branch supports.
# apt runs on a state of its own under DIR, so the system's sources, lists
# and installed packages stay as they are. DIR/versions.txt names each
# package and version.
set -euo pipefail

dir=${1:?usage: fetch-tables.sh DIR}
suite=${CONFIG_TABLES_SUITE:-sid}
mirror=${CONFIG_TABLES_MIRROR:-$("$(dirname "$0")/debian-mirror.sh")}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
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
rm -rf "$dir/usr"
: >"$dir/versions.txt"
for deb in "$state"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dir"
  dpkg-deb -f "$deb" Package Version | paste -sd' ' | sed 's/^Package: \(.*\) Version: /\1 /' >>"$dir/versions.txt"
done
sort -o "$dir/versions.txt" "$dir/versions.txt"
rm -rf "$state"
# Only the tables stay: the kernel headers are some 80 MB.
find "$dir/usr" ! -type d ! \( -path '*/misc/pci.ids' -o -path '*/libdrm/amdgpu.ids' -o -path '*/nvidia/*.ids' \
  -o -path '*/include/drm/intel/pciids.h' -o -path '*/include/drm/i915_pciids.h' \
  -o -path '*/include/drm/xe_pciids.h' -o -path '*/include/drm/drm_pciids.h' \) -delete
find "$dir/usr" -depth -type d -empty -delete
