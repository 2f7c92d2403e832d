#!/usr/bin/env bash
# Runs a command inside a root made by scripts/make-root.sh, as a player who
# is not root (nobody), in an environment of its own (PATH only; give the
# rest with env):
#
#   scripts/in-root.sh ROOT GAME [FROM:TO]... -- COMMAND [ARGUMENT...]
#
# GAME is bound at /game, each FROM at ROOT/TO, the host's X sockets at
# /tmp/.X11-unix, and /proc is mounted (the loader needs it to expand
# $ORIGIN). The mounts live in a mount namespace of the command's own: they
# end with it, however it ends, and nothing outside ever sees them. The
# command's status is the script's. Needs root.
set -euo pipefail
[[ $# -ge 4 ]] || { echo "usage: in-root.sh ROOT GAME [FROM:TO]... -- COMMAND [ARGUMENT...]" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "in-root.sh: needs root (mount, chroot)" >&2; exit 77; }

# shellcheck disable=SC2016  # expanded by the namespace's shell
exec unshare --mount --propagation private --fork --kill-child -- sh -c '
  set -e
  root=$1 game=$2
  shift 2
  mount -t proc proc "$root/proc"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  mount --bind "$game" "$root/game"
  while [ "$1" != -- ]; do
    mount --bind "${1%%:*}" "$root/${1#*:}"
    shift
  done
  shift
  exec chroot --userspec=65534:65534 "$root" /usr/bin/env -i PATH=/usr/bin:/bin "$@"
' in-root "$@"
