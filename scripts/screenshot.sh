#!/usr/bin/env bash
# Takes the README's pictures from the real program: starts it on a virtual display with a
# desktop-like background and a window manager, waits for the clock and the help window (a
# first start shows both), and writes docs/clock.png and docs/help.png. Run it again when the
# face or the help window changes.
#
#   bash scripts/screenshot.sh              the Windows program under Wine (built first)
#   TAVORIN_PLATFORM=windows ...            the same; the platform to show, as in run.sh
#   TAVORIN_SCREENSHOT_DIR=DIR ...          write the pictures elsewhere (default docs)
set -euo pipefail
# Wine's environment as the tests have it, address-space randomization off included.
# shellcheck source=../tests/support/wine_prefix.sh
source "$(dirname "$0")/../tests/support/wine_prefix.sh"
tavorin_wine_without_aslr "$0" "$@"
cd "$(dirname "$0")/.."
out=${TAVORIN_SCREENSHOT_DIR:-docs}
margin=24  # desktop shown around each window, in pixels

bash scripts/setup.sh test
bash scripts/build.sh windows >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-screenshot.XXXXXX")
# shellcheck source=virtual_display.sh
source scripts/virtual_display.sh
wm_pid='' program_pid=''
case "${TAVORIN_PLATFORM:-windows}" in
  windows)
    export WINEPREFIX=$work/prefix
    program=(wine build-windows/platform/win32/tavorin.exe)
    place_clock() {  # X Y, in pixels: the stored position, in twips
      local key='HKCU\Software\Tavorin\Settings'
      wine reg add "$key" /v Left /t REG_SZ /d $(($1 * 15)) /f >/dev/null 2>&1
      wine reg add "$key" /v Top /t REG_SZ /d $(($2 * 15)) /f >/dev/null 2>&1
    }
    stop_program() { wineserver -k >/dev/null 2>&1 || true; }
    ;;
  *)
    echo "screenshot.sh: unknown TAVORIN_PLATFORM '${TAVORIN_PLATFORM}' (known: windows)" >&2
    exit 2
    ;;
esac

cleanup() {
  stop_program
  local pid
  for pid in $program_pid $wm_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display 800x600
openbox >/dev/null 2>&1 &
wm_pid=$!

# The window with this exact title, once it is shown; its id on stdout.
wait_for_window() {
  local title=$1 window deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    for window in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true); do
      echo "$window"
      return 0
    done
    sleep 0.5
  done
  echo "screenshot.sh: no window titled '$title' appeared" >&2
  return 1
}

# "X Y W H" of a window on the screen, its frame included when it has one.
outer_box() {
  local info
  info=$(xwininfo -id "$1" -frame)
  awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
       /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}' <<<"$info"
}

# "X Y W H" of what a window draws over the desktop: the clock without its see-through rest.
drawn_box() {
  local x y w h box
  read -r x y w h <<<"$(outer_box "$1")"
  box=$(convert "$work/screen.png" "$work/desktop.png" -crop "${w}x${h}+$x+$y" +repage \
    -compose difference -composite -threshold 5% -bordercolor black -border 1 -format '%@' info:)
  # The root shows the desktop picture a shade off (dithered), hence the 5% threshold. The
  # 1-pixel border keeps the corners desktop-coloured, so that -trim knows what to cut.
  awk -v x="$x" -v y="$y" '{split($0, v, /[x+]/); print x + v[3] - 1, y + v[4] - 1, v[1], v[2]}' \
    <<<"$box"
}

# Crops the screen around a box (x y w h), `margin` pixels of desktop on every side.
crop() {
  local x y w h left top
  read -r x y w h <<<"$1"
  left=$((x > margin ? x - margin : 0))
  top=$((y > margin ? y - margin : 0))
  convert "$work/screen.png" -crop "$((w + x - left + margin))x$((h + y - top + margin))+$left+$top" \
    +repage "$2"
}

place_clock 120 80
"${program[@]}" >"$work/program.log" 2>&1 &
program_pid=$!
clock=$(wait_for_window Form1)
help=$(wait_for_window About)
# Keep the help window clear of the clock, below it, so that each picture shows one window.
read -r cx cy cw ch <<<"$(outer_box "$clock")"
xdotool windowmove "$help" "$cx" $((cy + ch + 2 * margin))

# A desktop to stand on. Set after the program started: Wine paints the root black at its start.
convert -size 800x600 gradient:'#4b79a1-#283e51' "$work/desktop.png"
display -window root "$work/desktop.png" || true  # exits 1 even when the root got the picture
sleep 2  # the face is drawn and the moved window repainted

import -window root "$work/screen.png"
mkdir -p "$out"
crop "$(drawn_box "$clock")" "$out/clock.png"
crop "$(outer_box "$help")" "$out/help.png"
echo "wrote $out/clock.png and $out/help.png"
