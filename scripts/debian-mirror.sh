#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt already uses (the first
# deb822 "URIs:" or one-line "deb" source of the main archive, Debian's own
# debian.sources first), so that the scripts which fetch other suites take
# their packages from the same place.
set -euo pipefail
shopt -s nullglob
for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' "$f")
  [ -n "$uri" ] && { echo "${uri%/}"; exit 0; }
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$f")
  [ -n "$uri" ] && { echo "${uri%/}"; exit 0; }
done
echo "debian-mirror.sh: no Debian source in /etc/apt" >&2
exit 1
