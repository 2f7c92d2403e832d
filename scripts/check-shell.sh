#!/usr/bin/env bash
# Runs shellcheck over every shell script of the repository: each file git
# holds or would add (ignored files apart) whose first line starts a shell,
# or whose name ends in .sh, so that a new script is checked without being
# listed anywhere. Prints what shellcheck finds and fails when it finds
# anything. Needs shellcheck (Debian 12's package, which
# scripts/install-deps.sh installs).
#
#   scripts/check-shell.sh [repository root]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
command -v shellcheck >/dev/null ||
  { echo "check-shell.sh: needs shellcheck (scripts/install-deps.sh installs it)" >&2; exit 2; }

scripts=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] || continue  # tracked, but deleted in the worktree
  first=
  IFS= read -r first <"$file" 2>/dev/null || true
  if [[ $file == *.sh || $first =~ ^#!.*[/\ ](ba|da|k|z)?sh([[:space:]]|$) ]]; then
    scripts+=("$file")
  fi
done < <(git ls-files -z --cached --others --exclude-standard)

[[ ${#scripts[@]} -gt 0 ]] || { echo "check-shell.sh: no shell scripts under $root" >&2; exit 2; }
shellcheck "${scripts[@]}" || { echo "check-shell.sh: shellcheck found the above in ${#scripts[@]} scripts" >&2; exit 1; }
echo "check-shell.sh: ${#scripts[@]} scripts, nothing found"
