#!/usr/bin/env bash
# Saves the README's pictures, the only way they are made: docs/video-page.png
# and docs/audio-page.png, the real program in a game folder of its own under
# a virtual X server in front of the scripted renderer describing a mid-range
# adapter, with a player's config.ini; and docs/system-renderer-video-page.png,
# the game folder as installed (the system renderer, no config.ini) on a
# 1280x1024x24 virtual screen, as a first run on this machine sees it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

work=$(mktemp -d)
xvfb=
config=
cleanup() {
  if [ -n "$config" ]; then kill "$config" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

game=$work/game
cmake --install "$build" --prefix "$game" >/dev/null
cp "$build/renderers/scripted/D3D.dll" "$game/bin/linux/D3D.dll"
cat > "$game/bin/linux/adapter.txt" <<'TXT'
vendor = 0x1002
device = 0x4150
description = RADEON 9600 Series
memory = 128
rates.800x600.16 = 60, 75, 85
rates.800x600.32 = 60, 75, 85
rates.1024x768.16 = 60, 75, 85
rates.1024x768.32 = 60, 75, 85
rates.1280x1024.16 = 60, 75, 85
rates.1280x1024.32 = 60, 75, 85
antialias.16 = 4
antialias.32 = 4
anisotropy = 16
water = 1
TXT
cat > "$game/data/config.ini" <<'INI'
[Video]
XRes=1024
YRes=768
Depth32=1
VSync=1
RefreshRate=75
Antialias=2
TexAnisotropy=8
LightmapQuality=0
TextureQuality=0
NoBumpmapping=0
NoCompressedTextures=0
DODrawDist=40
WaterReflections=1
EyeCandy=1

[Audio]
Enabled=1
SampleRate=44100
MasterVolume=0.8
MusicVolume=0.6
VoiceVolume=1.0
SoundsVolume=0.9
INI

export WINREG_ROOT=$work/winreg
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Starts Config from $1's bin/linux on a virtual screen of size $2 and saves
# the pictures named after it: the first of the Video page, a second (if
# given) of the Audio page.
pictures() {
  local folder=$1 screen=$2 video=$3 audio=${4:-}
  rm -f "$work/display"
  # Xvfb names its display once it accepts connections.
  Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp > "$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY

  (cd "$folder/bin/linux" && exec ./Config) &
  config=$!
  window=$(timeout 20 xdotool search --sync --name '^Настройки Quillfen$' | head -n1)
  shot "$video"
  if [ -n "$audio" ]; then
    xdotool key --window "$window" ctrl+Tab
    shot "$audio"
  fi
  # The key closes the window; its release has no window left to go to.
  xdotool key --window "$window" Escape 2>/dev/null || true
  timeout 10 tail --pid="$config" -f /dev/null
  config=
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
}
shot() {
  sleep 0.5  # until the change is drawn
  import -window "$window" "$root/docs/$1"
  echo "docs/$1"
}

pictures "$game" 1024x768x24 video-page.png audio-page.png

installed=$work/installed
cmake --install "$build" --prefix "$installed" >/dev/null
pictures "$installed" 1280x1024x24 system-renderer-video-page.png
