#!/usr/bin/env bash
# Makes a minimal Debian system to run the game folder in, and prints its
# path: debootstrap's minbase of SUITE with the host base's packages
# (gamefolder/host-base.txt) and what a desktop holds besides (fonts, a
# Vulkan driver), nothing else: no Qt, Boost, ICU or pugixml. PACKAGEs, when
# given, go into a copy of that root. With --only, the root holds the
# PACKAGEs and what they depend on (no recommended packages) instead of the
# host base: a desktop as Debian installs it.
#
#   scripts/make-root.sh trixie                  # Debian 13 with the host base
#   scripts/make-root.sh trixie libqt6widgets6   # and Debian 13's own Qt
#   scripts/make-root.sh --only bookworm libgtk-3-0 ...   # a GTK 3 desktop's libraries
#
# Roots are kept in $CONFIG_ROOT_CACHE (default /var/cache/config-roots) under
# a key of everything that decides what they hold (suite, packages, the host
# base, this script), so a root is made once per machine and a changed recipe
# makes a new one; a root is only ever used once it is complete.
# Everything that mounts (debootstrap, apt in the root) runs in a mount
# namespace of its own, so no mount outlives it, however it ends. Needs root,
# debootstrap and the Debian mirror apt uses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=no
if [[ ${1:-} == --only ]]; then
  only=yes
  shift
fi
suite=${1:?usage: make-root.sh [--only] SUITE [PACKAGE...]}
shift
packages=("$@")
cache=${CONFIG_ROOT_CACHE:-/var/cache/config-roots}
mirror=${CONFIG_ROOT_MIRROR:-$("$(dirname "$0")/debian-mirror.sh")}
# Besides the host base's libraries: fonts, the keyboard layouts (every
# desktop has them: its compositor or X server compiles its keymaps from
# them, and the carried xkbcommon reads them under Wayland), and Mesa's
# Vulkan driver so that vulkan-probe finds a device.
desktop=(fonts-dejavu-core fonts-dejavu-extra xkb-data mesa-vulkan-drivers)
debootstrap_options=(--variant=minbase)
apt_options=(-y -qq --no-install-recommends)

[[ $(id -u) -eq 0 ]] || { echo "make-root.sh: needs root (debootstrap, chroot)" >&2; exit 77; }
command -v debootstrap >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
}

key=$({
  cat "$root/gamefolder/host-base.txt" "${BASH_SOURCE[0]}"
  echo "$only $suite ${packages[*]}"
} | sha256sum | cut -c1-16)
name=$suite
[[ $only == no ]] || name+=-only
[[ ${#packages[@]} -eq 0 ]] || name+="+$(IFS=+; echo "${packages[0]}")$([[ ${#packages[@]} -eq 1 ]] || echo "+${#packages[@]}")"
made=$cache/$name-$key
mkdir -p "$cache"

# apt-get install in the root, with /proc and the host's name servers; what
# apt says goes to the log, shown when it fails.
install_in() {  # root packages...
  local into=$1
  shift
  cp /etc/resolv.conf "$into/etc/resolv.conf"
  # shellcheck disable=SC2016 # $0 and $@ are the root's and packages, expanded by sh in the new mount namespace
  unshare --mount --fork sh -c '
    mount -t proc proc "$0/proc" &&
    chroot "$0" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install \"\$@\" && apt-get clean" sh "$@"
  ' "$into" "${apt_options[@]}" "$@" >>"$into.log" 2>&1 || { tail -n 20 "$into.log" >&2; return 1; }
}

(
  # One maker per root; the others wait for it and take its work.
  flock 9
  [[ -e $made/.complete ]] && exit 0
  work=$made.part
  rm -rf --one-file-system "$work"
  if [[ $only == yes ]]; then
    echo "make-root.sh: debootstrap $suite into $work" >&2
    unshare --mount --fork debootstrap "${debootstrap_options[@]}" "$suite" "$work" "$mirror" >"$work.log" 2>&1 ||
      { tail -n 20 "$work.log" >&2; exit 1; }
    install_in "$work" "${packages[@]}"
  elif [[ ${#packages[@]} -eq 0 ]]; then
    base=()
    while read -r soname package _; do
      [[ $soname == lib* || $soname == ld-* ]] && base+=("$package")
    done <"$root/gamefolder/host-base.txt"
    echo "make-root.sh: debootstrap $suite into $work" >&2
    unshare --mount --fork debootstrap "${debootstrap_options[@]}" "$suite" "$work" "$mirror" >"$work.log" 2>&1 ||
      { tail -n 20 "$work.log" >&2; exit 1; }
    mapfile -t base < <(printf '%s\n' "${base[@]}" "${desktop[@]}" | sort -u)
    install_in "$work" "${base[@]}"
    # What every test in the root stands on: none of what the folder carries.
    # Debian 12's Mesa brings ICU along (LLVM, through libxml2); it goes
    # again, and Mesa's software drivers with it, as they no longer load.
    # shellcheck disable=SC2016 # ${Package} is dpkg-query's field, not a variable
    unshare --mount --fork chroot "$work" sh -c \
      'dpkg-query -W -f "\${Package}\n" "libicu[0-9]*" 2>/dev/null | xargs -r dpkg --purge --force-depends' \
      >>"$work.log" 2>&1
    carried=$(find "$work/usr/lib" \( -name 'libQt6*' -o -name 'libicu*' -o -name 'libboost*' -o -name 'libpugixml*' \) \
              -printf '%f ')
    [[ -z $carried ]] || { echo "make-root.sh: the host base brought in $carried" >&2; exit 1; }
  else
    from=$("$0" "$suite")
    cp -a "$from" "$work"
    rm "$work/.complete"
    install_in "$work" "${packages[@]}"
  fi
  # Where the tests bind the game, the X server's sockets and a runtime folder.
  mkdir -p "$work/game" "$work/tmp/.X11-unix" "$work/run/user"
  touch "$work/.complete"
  mv -T "$work" "$made"
  rm -f "$work.log"
) 9>"$made.lock"
echo "$made"
