#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format shellcheck
  libboost-regex-dev libpugixml-dev nlohmann-json3-dev libcli11-dev
  qt6-base-dev qt6-wayland fonts-dejavu-core fonts-dejavu-extra libfontconfig-dev libsdl2-dev
  pci.ids libvulkan-dev mesa-vulkan-drivers libxrandr-dev libx11-dev
  libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev libacl1-dev
  xvfb xauth x11-xserver-utils xdotool imagemagick
  dbus-daemon at-spi2-core python3-pyatspi python3-jsonschema
  xz-utils debootstrap weston locales patchelf
  libwayland-dev wayland-protocols sway wtype grim
  clang libclang-rt-dev valgrind hyperfine linux-perf
)

# The drivers' tables of graphics chips that scripts/make-profiles.py reads,
# from Debian's newest suite, unpacked apart from the system (CTest's
# shipped_profiles_regenerate makes the database again from them). Without
# them that test is skipped, so a mirror that cannot serve them stops nothing.
tables=${CONFIG_PROFILE_TABLES:-/var/cache/config-profiles/tables}
if [ ! -f "$tables/versions.txt" ] && [ "$(id -u)" -eq 0 ]; then
  "$(dirname "$0")/fetch-tables.sh" "$tables" || echo "install-deps.sh: the drivers' tables were not fetched" >&2
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
