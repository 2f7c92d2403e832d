#!/usr/bin/env bash
# Writes the shippable game folder (bin/linux and data) as one archive into
# DIR: installs what building needs, builds what the game folder holds (into
# build/ or $BUILD_DIR), lays the folder out stripped, checks that it needs
# nothing of the player's system beyond the host base, and packs it.
#
# An archive says what it holds: it is packed from a commit, and named by
# it. A checkout with changes no commit holds is refused; with
# --with-changes it is packed all the same, with a warning that names every
# changed file, and the archive's name says so (-dirty- and a hash of the
# changes), so that two archives of one commit are never taken for each
# other. The files carry the time of the commit (of the newest changed file,
# packed with changes), so one state of the checkout packs the same bytes.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/package.sh [--built] [--with-changes] DIR

Packs the game folder as the game ships it (bin/linux and data) into
DIR/Config-<version>-<commit>-linux-x86_64.tar.xz: installs what building
needs, builds (into build/ or $BUILD_DIR), lays the folder out stripped and
checks it needs nothing of the player's system beyond the host base.

  --built         the build folder is complete: no install, no build
  --with-changes  pack a checkout that has changes no commit holds: the
                  archive is named ...-<commit>-dirty-<hash of the changes>-...
                  and every changed file is named in a warning (without it,
                  such a checkout is refused)
  -h, --help      this text
USAGE
}

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
built=no
with_changes=no
out=
while [[ $# -gt 0 ]]; do
  case $1 in
    -h | --help) usage; exit 0 ;;
    --built) built=yes ;;
    --with-changes) with_changes=yes ;;
    -*) usage >&2; exit 2 ;;
    *) [[ -z $out ]] || { usage >&2; exit 2; }; out=$1 ;;
  esac
  shift
done
[[ -n $out ]] || { usage >&2; exit 2; }

# What the archive is packed from: a commit, and the changes beside it.
git -C "$root" rev-parse --verify -q HEAD >/dev/null ||
  { echo "package.sh: $root is no git checkout with a commit: no archive would say what it holds" >&2; exit 2; }
commit=$(git -C "$root" rev-parse --short=12 HEAD)
changes=$(git -C "$root" status --porcelain=v1 --untracked-files=all)
name=$commit
stamp=$(git -C "$root" log -1 --format=%ct)
if [[ -n $changes ]]; then
  if [[ $with_changes == no ]]; then
    {
      echo "package.sh: the checkout has changes that commit $commit does not hold:"
      printf '%s\n' "$changes" | sed 's/^/  /'
      echo "Commit them and pack again, or pack them named as such: scripts/package.sh --with-changes $out"
    } >&2
    exit 2
  fi
  cd "$root"
  name=$commit-dirty-$({ git diff HEAD --binary; git ls-files --others --exclude-standard -z | xargs -0 -r sha256sum; } |
    sha256sum | cut -c1-8)
  # A deleted file has no time: only the files that are there count.
  newest=$(git ls-files --modified --others --exclude-standard -z | xargs -0 -r stat -c %Y -- 2>/dev/null |
    sort -n | tail -n1 || true)
  cd - >/dev/null
  [[ -z $newest || $newest -lt $stamp ]] || stamp=$newest
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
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
archive=$out/Config-$version-$name-linux-x86_64.tar.xz
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
  -cf - bin data | xz -T2 >"$archive.part"
mv "$archive.part" "$archive"
if [[ -n $changes ]]; then
  {
    echo "package.sh: warning: $archive holds changes that commit $commit does not:"
    printf '%s\n' "$changes" | sed 's/^/  /'
  } >&2
fi
echo "$archive: $(du -k "$archive" | cut -f1) KiB, the folder $(du -sk "$stage" | cut -f1) KiB"
