#!/usr/bin/env bash
# Writes the shippable game folder (bin/linux and data) as one archive into
# DIR: installs what building needs, builds what the game folder holds (into
# build/ or $BUILD_DIR), lays the folder out stripped, checks that it needs
# nothing of the player's system beyond the host base, and packs it.
#
#   scripts/package.sh DIR            # DIR/Config-<version>-linux-x86_64.tar.xz
#   scripts/package.sh --built DIR    # the build folder is complete: no build
#
# The archive unpacks into a game folder: bin/linux/Config, data/profiles.xml.
# Its files carry the time of the last commit, so one commit packs the same
# bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
built=no
if [[ ${1:-} == --built ]]; then
  built=yes
  shift
fi
[[ $# -eq 1 ]] || { echo "usage: scripts/package.sh [--built] DIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)

if [[ $built == no ]]; then
  "$root/scripts/install-deps.sh"
  "$root/scripts/build.sh" --target game
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" --strip >/dev/null
"$root/scripts/check-host-base.py" "$stage" >/dev/null || {
  "$root/scripts/check-host-base.py" "$stage" >&2
  exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
archive=$out/Config-$version-linux-x86_64.tar.xz
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
  -cf - bin data | xz -T2 >"$archive.part"
mv "$archive.part" "$archive"
echo "$archive: $(du -k "$archive" | cut -f1) KiB, the folder $(du -sk "$stage" | cut -f1) KiB"
