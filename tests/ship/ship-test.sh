#!/usr/bin/env bash
# The shipped archive, unpacked as a player unpacks it, on systems it was not
# built on (minimal Debian roots made by scripts/make-root.sh: the host base
# only, no Qt, Boost, ICU or pugixml), the program run in them as a player
# who is not root.
#
#   tests/ship/ship-test.sh SCENARIO FOLDER SCRIPTED_RENDERER
#
# FOLDER holds the one archive scripts/package.sh made (its name carries the
# commit).
#
#   contents    the archive holds the game's files only, and they need
#               nothing beyond the folder and the host base (and without a
#               carried library, the check says which file needs it)
#   bookworm    Debian 12 and 13: the sheet opens on the host's Xvfb through
#   trixie      the carried Qt, OK writes config.ini and the registry store;
#               config-profiles checks the shipped database; vulkan-probe
#               answers (naming Mesa's software device; in Debian 12 that
#               driver's ICU is the one the folder carries, found through
#               the helper's run path)
#   gtk-bookworm  Debian 12 and 13 as a GTK 3 desktop installs them (GTK 3
#   gtk-trixie    and what it needs, with X11, Wayland, GL and fonts; no
#               recommended packages, no Qt, none of the host base besides):
#               the sheet opens through the carried Qt and OK saves
#   any-path    the archive unpacked into a folder whose name is CP1251 bytes
#               with a space (as a Windows archive unpacks on Linux), in the
#               Debian 13 GTK 3 root: the sheet opens with the folder's own
#               plugins and OK writes the folder's config.ini; with the X
#               plugin's library emptied, the line names the plugin and the
#               loader's reason, as it does in a UTF-8 folder
#   bullseye    Debian 11, older than the symbol versions the folder asks
#               for: the loader stops the program with status 1, in the
#               lines README quotes
#   reproducible  two packs of one build are the same bytes as the archive
#   foreign-qt  Debian 13 with its own Qt 6 installed and on LD_LIBRARY_PATH,
#               as a launcher sets it: still the carried Qt, and OK saves
#   wayland     Debian 13 under a headless weston, given WAYLAND_DISPLAY
#               only, with the scripted renderer (outside X these machines
#               have no display modes): the sheet is shown through the
#               carried Wayland plugin, and ends on SIGTERM. A headless
#               compositor takes no keys from outside, so nothing is typed;
#               the client's own protocol log, which names the window's
#               caption, tells that the sheet is up. Given a Wayland display
#               that is not there, the program says so in one line.
#
#   sway        Debian 13 under a headless sway (Debian's, run as the player:
#               sway refuses root) with the scripted renderer: keys typed by
#               wtype (Tab, the arrows, Ctrl+Tab, Enter) change config.ini as
#               on X, and Escape cancels; the sheet fits 1280x800 and
#               1920x1080 at output scales 1.5 and 2 (screenshots by grim
#               into $SHIP_SCREENSHOTS when set)
#   sway-system the same with the system renderer: the sheet offers what
#               fits sway's output and OK saves one of those; an output
#               smaller than every game size gets the box, answered by
#               Enter, and status 1
#
# Exits 77 (skipped) when not run as root: roots need chroot and mounts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scenario=${1:?usage: ship-test.sh SCENARIO FOLDER SCRIPTED_RENDERER}
archives=("$(realpath "${2:?the folder of the archive}")"/Config-*-linux-x86_64.tar.xz)
[[ ${#archives[@]} -eq 1 && -f ${archives[0]} ]] || { echo "FAIL: not one archive in $2: ${archives[*]}" >&2; exit 1; }
archive=${archives[0]}
scripted=${3:?scripted renderer}
title="Настройки Quillfen"
player=65534

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/ship-test.XXXXXX)
chmod 755 "$work"
game=$work/game
pids=()
cleanup() {
  # Process groups of their own: the program, and what the compositor starts.
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # The mounts lived in the programs' own namespaces, gone with them.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# The archive unpacked into a game folder that belongs to the player, with a
# home, a runtime folder and a registry store of the player's own.
# With inside set, the archive goes into that folder of the game folder; a
# second one beside the first shares the home, runtime folder and store.
inside=
unpack() {
  mkdir -p "$game/$inside"
  tar -xJf "$archive" -C "$game/$inside"
  mkdir -p "$game/home" "$game/winreg"
  [[ -d $game/runtime ]] || mkdir -m 700 "$game/runtime"
  chown -R "$player:$player" "$game"
}

start_xvfb() {
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

# Starts Config from /game/bin/linux in the root, in a process group of its
# own, in a player's UTF-8 locale (in the C locale Qt gives the window's
# WM_NAME, which xdotool matches, in Latin-1) and with the variables given;
# its pid (as the host sees it) lands in $game/pid, its standard error in
# $work/errors.
start_config() {  # rootfs [FROM:TO]... -- [VARIABLE=VALUE]...
  local rootfs=$1 binds=()
  shift
  while [[ $1 != -- ]]; do binds+=("$1"); shift; done
  shift
  rm -f "$game/pid"
  # shellcheck disable=SC2016  # expanded inside the root
  setsid "$root/scripts/in-root.sh" "$rootfs" "$game" "${binds[@]}" -- \
    env LANG=C.UTF-8 HOME=/game/home XDG_RUNTIME_DIR=/game/runtime WINREG_ROOT=/game/winreg \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/game/runtime/no-session-bus "$@" \
    sh -c 'echo $$ >/game/pid && cd "/game/$1/bin/linux" && exec ./Config' sh "$inside" 2>"$work/errors" &
  config=$!
  pids+=("$config")
}

# Sets status to the program's exit status once it ended; fails when it
# has not ended within the seconds given.
wait_for_end() {  # seconds
  timeout "$1" tail --pid="$config" -f /dev/null || fail "Config did not end within $1 s"
  status=0
  wait "$config" || status=$?
}

# Sets window to the sheet's once it is shown.
wait_for_sheet() {
  window=$(timeout 90 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n1) || true
  [[ -n $window ]] || fail "no window \"$title\" appeared; the program said: $(cat "$work/errors")"
}

# Types keys into the sheet once it has the focus.
type_in_sheet() {  # keys
  for _ in $(seq 200); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]] && break
    sleep 0.05
  done
  xdotool key "$1"
}

# Every Qt and ICU library the running program mapped, and every plugin,
# comes from the game folder (the host sees the root's paths under rootfs).
loaded_from_folder() {  # rootfs what
  local pid maps folder=/game/${inside:+$inside/}bin/linux/
  pid=$(cat "$game/pid")
  # The path is all that follows the fifth field: it may hold spaces.
  maps=$(sed -E 's/^([^ ]+ +){5}//' "/proc/$pid/maps" | grep -aE 'libQt6|libicu|libOpenGL|libxkbcommon|plugins/' |
         sed "s|^$1/|/|" | sort -u)
  [[ -n $maps ]] || fail "no Qt library mapped"
  if grep -avF "$folder" <<<"$maps"; then
    fail "the libraries above come from outside the game folder"
  fi
  grep -aqF "$folder$2" <<<"$maps" || fail "$2 is not loaded: $maps"
}

# The carried SDL2 is mapped from the folder once the controller thread
# has opened it.
sdl_from_folder() {  # rootfs
  local pid
  pid=$(cat "$game/pid")
  for _ in $(seq 100); do
    grep -q 'libSDL2' "/proc/$pid/maps" && break
    sleep 0.1
  done
  [[ $(awk '$6 ~ /libSDL2/ { print $6 }' "/proc/$pid/maps" | sed "s|^$1/|/|" | sort -u) == \
    /game/bin/linux/lib/libSDL2-2.0.so.0.* ]] || fail "SDL2 is not mapped from the folder: $(grep SDL2 "/proc/$pid/maps")"
}

# A GTK 3 desktop's libraries as Debian installs them (GTK 3 without its
# recommended packages, Mesa's GL and EGL, fonts): no Qt, no host base.
gtk_root() {  # suite
  local gtk=libgtk-3-0
  [[ $1 == bookworm ]] || gtk=libgtk-3-0t64
  "$root/scripts/make-root.sh" --only "$1" "$gtk" libgl1 libegl1 libglx-mesa0 libegl-mesa0 libwayland-egl1 \
    fonts-dejavu-core fontconfig
}

# A headless sway on the host, run as the player, in the runtime folder
# $wayland (bound at /run/user in the root); sets socket and sway_ipc. One
# wtype kept running holds a virtual keyboard for the whole test: the seat
# has a keyboard before the program binds it, so no key is lost to a
# keyboard that appears after the window.
start_sway() {
  wayland=$work/wayland
  install -d -o "$player" -m 700 "$wayland"
  echo "output HEADLESS-1 mode 1280x800 scale 1" >"$work/sway.conf"
  chmod 644 "$work/sway.conf"
  setsid setpriv --reuid="$player" --regid="$player" --clear-groups env -i PATH=/usr/bin:/bin HOME="$wayland" \
    XDG_RUNTIME_DIR="$wayland" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    socket=$(cd "$wayland" && find . -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
    sway_ipc=$(cd "$wayland" && find . -maxdepth 1 -type s -name 'sway-ipc.*' -printf '%f\n' | head -n1)
    [[ -n $socket && -n $sway_ipc ]] && break
    sleep 0.1
  done
  [[ -n $socket && -n $sway_ipc ]] || fail "sway did not start: $(tail -n 20 "$work/sway.log")"
  setsid setpriv --reuid="$player" --regid="$player" --clear-groups env -i PATH=/usr/bin:/bin \
    XDG_RUNTIME_DIR="$wayland" WAYLAND_DISPLAY="$socket" wtype -s 2000000000 &
  pids+=($!)
}

as_player() {  # command...
  setpriv --reuid="$player" --regid="$player" --clear-groups env -i PATH=/usr/bin:/bin HOME="$wayland" \
    XDG_RUNTIME_DIR="$wayland" WAYLAND_DISPLAY="$socket" SWAYSOCK="$wayland/$sway_ipc" "$@"
}

# The focused window's name and rectangle, and the output's logical size:
# "NAME|X Y WIDTH HEIGHT|OUTPUT_WIDTH OUTPUT_HEIGHT".
focused_window() {
  as_player swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node, output):
    if node.get("type") == "output":
        output = node["rect"]
    if node.get("focused") and node.get("type") in ("con", "floating_con") and node.get("name"):
        r = node["rect"]
        print("%s|%d %d %d %d|%d %d" % (node["name"], r["x"], r["y"], r["width"], r["height"],
                                       output["width"], output["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, output)
walk(json.load(sys.stdin), None)'
}

# Waits until a window named `title` (any window when empty) has the focus;
# sets focused to what focused_window says of it.
wait_for_focus() {  # title
  for _ in $(seq 900); do
    focused=$(focused_window 2>/dev/null || true)
    [[ -n $focused && ( -z $1 || ${focused%%|*} == "$1" ) ]] && return 0
    kill -0 "$config" 2>/dev/null || break
    sleep 0.1
  done
  status=running
  kill -0 "$config" 2>/dev/null || { wait "$config" && status=0 || status=$?; }
  fail "no window ${1:+\"$1\" }got the focus (Config: $status); the program said: $(cat "$work/errors")"
}

start_on_sway() {  # rootfs
  start_config "$1" "$wayland:run/user" -- XDG_RUNTIME_DIR=/run/user WAYLAND_DISPLAY="$socket" \
    SWAYSOCK="/run/user/$sway_ipc"
}

sway_output() {  # mode scale
  as_player swaymsg output HEADLESS-1 mode "$1" scale "$2" >/dev/null || fail "sway took no mode $1 at scale $2"
}

in_root() {  # rootfs command...
  local rootfs=$1
  shift
  "$root/scripts/in-root.sh" "$rootfs" "$game" -- "$@"
}

sheet_saves() {  # rootfs [VARIABLE=VALUE]...
  local rootfs=$1
  shift
  start_config "$rootfs" -- DISPLAY="$DISPLAY" "$@"
  wait_for_sheet
  loaded_from_folder "$rootfs" plugins/platforms/libqxcb.so
  [[ -z ${with_sdl:-} ]] || sdl_from_folder "$rootfs"
  type_in_sheet Return
  wait_for_end 60
  [[ $status -eq 0 ]] || fail "Config ended with status $status: $(cat "$work/errors")"
  grep -q '^\[Video\]' "$game/$inside/data/config.ini" || fail "OK wrote no config.ini"
  grep -q 'FirstRun' "$game/winreg/HKEY_LOCAL_MACHINE.reg" || fail "OK wrote no FirstRun"
}

# With Qt's X plugin's carried library emptied (a broken copy), the program
# names the plugin and the loader's reason in one line, and ends with status 1.
plugin_refused() {  # rootfs
  local folder=/game/$inside/bin/linux
  : >"$game/$inside/bin/linux/lib/libQt6XcbQpa.so.6"
  start_config "$1" -- DISPLAY="$DISPLAY"
  wait_for_end 60
  [[ $status -eq 1 ]] || fail "without its X plugin's library Config ended with status $status"
  local expected="Config: the window system could not be started on DISPLAY=\"$DISPLAY\": Qt's platform plugin"
  expected+=" \"xcb\" ($folder/plugins/platforms/libqxcb.so) could not be loaded: $folder/lib/libQt6XcbQpa.so.6:"
  expected+=" file too short."
  [[ $(cat "$work/errors") == "$expected" ]] ||
    fail "without its X plugin's library Config said: $(cat -v "$work/errors"); not: $expected"
}

case $scenario in
  contents)
    unpack
    actual=$(cd "$game" && find bin data -maxdepth 2 | LC_ALL=C sort | tr '\n' ' ')
    expected="bin bin/linux bin/linux/Config bin/linux/D3D.dll bin/linux/config-profiles bin/linux/lib"
    expected+=" bin/linux/libEngine.so bin/linux/plugins bin/linux/qt.conf bin/linux/vulkan-probe"
    expected+=" data data/profiles.xml "
    [[ $actual == "$expected" ]] || fail "the archive holds: $actual; the game folder is: $expected"
    plugins=$(cd "$game/bin/linux/plugins" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
    [[ $plugins == "./platforms/libqwayland-generic.so ./platforms/libqxcb.so ./wayland-decoration-client/libbradient.so ./wayland-shell-integration/libxdg-shell.so " ]] ||
      fail "plugins: $plugins"
    "$root/scripts/check-host-base.py" "$game"
    # The check is not satisfied by anything: without a carried library it
    # names the file that needs it.
    rm "$game/bin/linux/lib/libQt6DBus.so.6"
    if "$root/scripts/check-host-base.py" "$game" >"$work/check"; then
      fail "the check passed a folder without libQt6DBus.so.6"
    fi
    grep -q '^bin/linux/lib/libQt6Gui.so.6.*: needs libQt6DBus.so.6' "$work/check" ||
      fail "the check said: $(cat "$work/check")"
    cp "$work/check" "$work/check-missing"
    # A carried file whose run path is a DT_RUNPATH, and one that leaves the
    # folder, are each named.
    printf 'int carried(void) { return 1; }\n' >"$work/carried.c"
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, never the shell's
    cc -shared -fPIC -o "$game/bin/linux/lib/librunpath.so" "$work/carried.c" -Wl,--enable-new-dtags,-rpath,'$ORIGIN'
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, never the shell's
    cc -shared -fPIC -o "$game/bin/linux/lib/libleaves.so" "$work/carried.c" \
      -Wl,--disable-new-dtags,-rpath,'$ORIGIN/../../../..'
    "$root/scripts/check-host-base.py" "$game" >"$work/check" || true
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, never the shell's
    grep -q '^bin/linux/lib/librunpath.so: DT_RUNPATH \$ORIGIN: LD_LIBRARY_PATH would come' "$work/check" ||
      fail "a DT_RUNPATH passed the check: $(cat "$work/check")"
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, never the shell's
    grep -q '^bin/linux/lib/libleaves.so: run path \$ORIGIN/../../../.. leaves the game folder' "$work/check" ||
      fail "a run path out of the folder passed the check: $(cat "$work/check")"
    rm "$game/bin/linux/lib/librunpath.so" "$game/bin/linux/lib/libleaves.so"
    # The host base keeps only what the rule keeps on the host: a library of
    # a kind the rule does not know, one the rule names for another kind, one
    # no GL driver links and one nothing of the host base links are each
    # named by their line.
    table=$work/host-base.txt
    cp "$root/gamefolder/host-base.txt" "$table"
    cat >>"$table" <<'TABLE'
## xkb: keymaps.
libxkbcommon.so.0       libxkbcommon0
## gl: the GL front.
libOpenGL.so.0          libopengl0
## driver: a shape.
libxcb-shape.so.0       libxcb-shape0
## dependency: a session's.
libuuid.so.1            libuuid1
TABLE
    lines=$(wc -l <"$root/gamefolder/host-base.txt")
    "$root/scripts/check-host-base.py" --host-base "$table" "$game" >"$work/check" || true
    for expected in "$((lines + 2)): libxkbcommon.so.0: kind xkb is not one the host keeps" \
      "$((lines + 4)): libOpenGL.so.0: not one of the gl libraries the host keeps" \
      "$((lines + 6)): libxcb-shape.so.0: no GL or Vulkan driver of this machine links it" \
      "$((lines + 8)): libuuid.so.1: no other library of the host base links it"; do
      grep -qF "$table:$expected" "$work/check" || fail "the rule's check missed \"$expected\": $(cat "$work/check")"
    done
    [[ $(grep -c "^$table:" "$work/check") -eq 4 ]] || fail "the rule's check said more: $(cat "$work/check")"
    ;;

  bookworm | trixie)
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    rootfs=$("$root/scripts/make-root.sh" "$scenario")
    unpack
    start_xvfb
    # The host base holds SDL2's sound server client: the carried SDL2 loads.
    # SDL is opened only where a controller can be; a root has no input
    # devices, so a device named as SDL_JOYSTICK_DEVICE stands for one.
    with_sdl=yes sheet_saves "$rootfs" SDL_JOYSTICK_DEVICE=/dev/null
    status=0
    in_root "$rootfs" /game/bin/linux/config-profiles check /game/data/profiles.xml >"$work/check" || status=$?
    [[ $status -ne 2 ]] || fail "config-profiles found errors in the shipped database: $(cat "$work/check")"
    [[ $status -le 2 ]] || fail "config-profiles ended with status $status: $(cat "$work/check")"
    in_root "$rootfs" /game/bin/linux/vulkan-probe 10 >"$work/vulkan" || fail "vulkan-probe failed"
    grep -q '^vulkan-devices ' "$work/vulkan" || fail "vulkan-probe gave no answer: $(cat "$work/vulkan")"
    echo "$scenario: the sheet saved; vulkan-probe answered: $(grep '^name ' "$work/vulkan" || echo no device)"
    ;;

  gtk-bookworm | gtk-trixie | any-path)
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    suite=${scenario#gtk-}
    [[ $scenario != any-path ]] || suite=trixie
    rootfs=$(gtk_root "$suite")
    for library in libQt6Core.so.6 libxkbcommon-x11.so.0 libxcb-xkb.so.1 libSM.so.6 libxcb-shape.so.0 libOpenGL.so.0; do
      [[ ! -e $rootfs/usr/lib/x86_64-linux-gnu/$library ]] || fail "the GTK 3 root holds $library"
    done
    # "Игры Quillfen" as a CP1251 archive names it.
    [[ $scenario != any-path ]] || inside=$'\xc8\xe3\xf0\xfb Quillfen'
    unpack
    start_xvfb
    sheet_saves "$rootfs"
    echo "$scenario: the sheet opened on a GTK 3 desktop's libraries and OK saved"
    if [[ $scenario == any-path ]]; then
      # The same line from the CP1251 folder as from a UTF-8 one.
      for inside in "$inside" "Игры Quillfen"; do
        unpack
        plugin_refused "$rootfs"
      done
      echo "any-path: a plugin that cannot load is named in either folder: $(cat "$work/errors")"
    fi
    ;;

  bullseye)
    # Older than the symbol versions the folder asks for: the loader stops
    # the program with status 1, one line per missing version, and README
    # quotes what it says (how many lines, the first ones and the last).
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    rootfs=$("$root/scripts/make-root.sh" bullseye)
    unpack
    status=0
    in_root "$rootfs" sh -c 'cd /game/bin/linux && exec ./Config' >"$work/out" 2>"$work/errors" || status=$?
    [[ $status -eq 1 ]] || fail "Config ended with status $status in Debian 11: $(cat "$work/errors")"
    python3 - "$root/README.md" "$work/errors" <<'CHECK' || fail "README's Debian 11 lines are not what the loader says"
import re, sys
readme, said = open(sys.argv[1]).read(), open(sys.argv[2]).read().splitlines()
found = re.search(r"`\./Config` says, in (\d+) lines:\n\n```\n(.*?)```", readme, re.S)
count, quoted = int(found.group(1)), found.group(2).splitlines()
gap = quoted.index("...")
ok = count == len(said) and quoted[:gap] == said[:gap] and quoted[gap + 1:] == said[len(said) - len(quoted) + gap + 1:]
if not ok:
    print("README quotes", count, "lines:", *quoted, "the loader says", len(said), "lines:", *said, sep="\n")
sys.exit(0 if ok else 1)
CHECK
    echo "bullseye: the loader stopped the program in $(wc -l <"$work/errors") lines, as README quotes them"
    ;;

  reproducible)
    build=${BUILD_DIR:?the build folder}
    for pack in one two; do
      BUILD_DIR=$build "$root/scripts/package.sh" --built --with-changes "$work/$pack" >/dev/null 2>&1
      cmp "$archive" "$work/$pack/$(basename "$archive")" || fail "pack $pack differs from the archive"
    done
    echo "reproducible: two packs of this build are the archive's bytes"
    ;;

  foreign-qt)
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    rootfs=$("$root/scripts/make-root.sh" trixie libqt6widgets6)
    system=/usr/lib/x86_64-linux-gnu
    [[ -e $rootfs$system/libQt6Widgets.so.6 ]] || fail "the root has no Qt of its own"
    unpack
    start_xvfb
    sheet_saves "$rootfs" LD_LIBRARY_PATH="$system"
    echo "foreign-qt: the carried Qt ran beside $(basename "$(readlink -f "$rootfs$system/libQt6Core.so.6")")"
    ;;

  wayland)
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    command -v weston >/dev/null || fail "weston is not installed (scripts/install-deps.sh installs it)"
    rootfs=$("$root/scripts/make-root.sh" trixie)
    unpack
    install -o "$player" -m 755 "$scripted" "$game/bin/linux/D3D.dll"
    install -o "$player" -m 644 "$(dirname "$scripted")/adapter.txt" "$game/bin/linux/adapter.txt"
    wayland=$work/wayland
    install -d -o "$player" -m 700 "$wayland"
    setsid setpriv --reuid="$player" --regid="$player" --clear-groups \
      env -u DISPLAY XDG_RUNTIME_DIR="$wayland" weston --backend=headless-backend.so --socket=wayland-ship \
      --idle-time=0 >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -S $wayland/wayland-ship ]] && break; sleep 0.1; done
    [[ -S $wayland/wayland-ship ]] || fail "weston did not start: $(cat "$work/weston.log")"

    start_config "$rootfs" "$wayland:run/user" -- XDG_RUNTIME_DIR=/run/user WAYLAND_DISPLAY=wayland-ship \
      WAYLAND_DEBUG=1
    for _ in $(seq 600); do
      grep -qF "set_title(\"$title\")" "$work/errors" && break
      kill -0 "$config" 2>/dev/null || break
      sleep 0.1
    done
    grep -qF "set_title(\"$title\")" "$work/errors" ||
      fail "no window \"$title\" was made: $(grep -v '^\[' "$work/errors" | head -n 20)"
    loaded_from_folder "$rootfs" plugins/platforms/libqwayland-generic.so
    kill -TERM "$(cat "$game/pid")"
    wait_for_end 20
    [[ $status -eq 143 ]] || fail "after SIGTERM Config ended with status $status"
    [[ ! -e $game/data/config.ini ]] || fail "config.ini written without OK"

    start_config "$rootfs" "$wayland:run/user" -- XDG_RUNTIME_DIR=/run/user WAYLAND_DISPLAY=wayland-none
    wait_for_end 30
    [[ $status -eq 1 ]] || fail "without its Wayland display Config ended with status $status"
    grep -q 'could not be started on .*WAYLAND_DISPLAY="wayland-none"' "$work/errors" ||
      fail "without its Wayland display Config said: $(cat "$work/errors")"
    echo "wayland: the sheet was shown and ended on SIGTERM; without a display: $(cat "$work/errors")"
    ;;

  sway)
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    { command -v sway && command -v wtype && command -v grim; } >/dev/null ||
      fail "sway, wtype and grim are not installed (scripts/install-deps.sh installs them)"
    rootfs=$("$root/scripts/make-root.sh" trixie)
    unpack
    install -o "$player" -m 755 "$scripted" "$game/bin/linux/D3D.dll"
    printf '%s\n' 'vendor = 0x10DE' 'device = 0x0322' 'description = NVIDIA GeForce FX 5200' 'memory = 128' \
      'rates.800x600.16 = 60, 75' 'rates.800x600.32 = 60, 75' 'antialias.16 = 1' 'antialias.32 = 1' \
      'anisotropy = 8' 'water = 1' >"$game/bin/linux/adapter.txt"
    printf '[Video]\nXRes=800\nYRes=600\nDepth32=1\n[Audio]\nEnabled=1\nSampleRate=44100\n' >"$game/data/config.ini"
    chown "$player:$player" "$game/data/config.ini"
    start_sway

    # As on X (tests/e2e, PlayerInput): Tab enters the colour group at "32"
    # and Left checks "16"; Ctrl+Tab turns to the Audio page, past its tab
    # to "Включить", to "Высокое", and Left checks "Низкое"; Enter is OK.
    start_on_sway "$rootfs"
    wait_for_focus "$title"
    loaded_from_folder "$rootfs" plugins/platforms/libqwayland-generic.so
    as_player wtype -k Tab -k Left
    as_player wtype -M ctrl -k Tab -m ctrl -k Tab -k Tab -k Tab -k Left
    as_player wtype -k Return
    wait_for_end 60
    [[ $status -eq 0 ]] || fail "after Enter Config ended with status $status: $(cat "$work/errors")"
    { grep -qx 'Depth32=0' "$game/data/config.ini" && grep -qx 'SampleRate=22050' "$game/data/config.ini"; } ||
      fail "the keys left: $(cat "$game/data/config.ini")"

    # The sheet fits the output, at each scale; Escape cancels.
    for mode in 1280x800 1920x1080; do
      for scale in 1.5 2; do
        sway_output "$mode" "$scale"
        start_on_sway "$rootfs"
        wait_for_focus "$title"
        read -r x y width height <<<"$(cut -d'|' -f2 <<<"$focused")"
        read -r output_width output_height <<<"$(cut -d'|' -f3 <<<"$focused")"
        ((x >= 0 && y >= 0 && x + width <= output_width && y + height <= output_height)) ||
          fail "at $mode, scale $scale the sheet ($x,$y ${width}x$height) leaves the output (${output_width}x$output_height)"
        if [[ -n ${SHIP_SCREENSHOTS:-} ]]; then
          as_player grim "$wayland/shot.png" && install -D "$wayland/shot.png" "$SHIP_SCREENSHOTS/sway-$mode-$scale.png"
        fi
        as_player wtype -k Escape
        wait_for_end 30
        [[ $status -eq 0 ]] || fail "after Escape Config ended with status $status"
        echo "sway: at $mode, scale $scale the sheet is ${width}x$height at $x,$y of ${output_width}x$output_height"
      done
    done
    grep -qx 'Depth32=0' "$game/data/config.ini" || fail "Escape changed config.ini"
    ;;

  sway-system)
    [[ $(id -u) -eq 0 ]] || { echo "skipped: roots need root"; exit 77; }
    { command -v sway && command -v wtype; } >/dev/null ||
      fail "sway and wtype are not installed (scripts/install-deps.sh installs them)"
    rootfs=$("$root/scripts/make-root.sh" trixie)
    unpack
    start_sway
    # The output's own mode: the system renderer asks sway, not X or sysfs.
    sway_output 1024x768 1
    start_on_sway "$rootfs"
    wait_for_focus "$title"
    as_player wtype -k Return
    wait_for_end 60
    [[ $status -eq 0 ]] || fail "after OK Config ended with status $status: $(cat "$work/errors")"
    grep -Eqx 'XRes=(800|1024)' "$game/data/config.ini" || fail "OK saved a mode the output lacks: $(cat "$game/data/config.ini")"
    saved=$(grep -E '^(XRes|YRes|RefreshRate)=' "$game/data/config.ini" | tr '\n' ' ')
    rm "$game/data/config.ini"

    # No game size fits: the box, answered by Enter, and status 1.
    sway_output 640x480 1
    start_on_sway "$rootfs"
    wait_for_focus ""
    [[ ${focused%%|*} != "$title" ]] || fail "the sheet opened on a 640x480 output"
    as_player wtype -k Return
    wait_for_end 30
    [[ $status -eq 1 ]] || fail "after the box Config ended with status $status: $(cat "$work/errors")"
    [[ ! -e $game/data/config.ini ]] || fail "config.ini written after the box"
    echo "sway-system: at 1024x768 OK saved $saved; at 640x480 the box \"${focused%%|*}\" and status 1"
    ;;

  *)
    fail "no scenario $scenario"
    ;;
esac
