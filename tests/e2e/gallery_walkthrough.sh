#!/usr/bin/env bash
# Installs the build into a scratch prefix, starts the installed program in a virtual X server of its own
# and walks through it as a user would, with xdotool clicks: the intro, the title screen, the gallery (a
# page change, an edition switch, a second page change and a flip), back to the title, the info screen and
# its first web button, and the close box. Each step is checked on the screen's pixels. The web button's
# address must reach a recording stand-in for xdg-open exactly as it is, and the close box must end the
# program with exit status 0.
#
# usage: gallery_walkthrough.sh CMAKE BUILD_DIR XWINDOW_PY
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -euo pipefail

cmake_command=$1
build_dir=$2
xwindow_py=$3

readonly total_seconds=50 # the whole walk, start-up and clean-up included
readonly step_seconds=5   # each wait for the screen to show a step
readonly start_seconds=15 # the wait for the window to come on view

say() { printf 'e2e: %s\n' "$*"; }
skip() {
    say "skipped: $*"
    exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is missing (Debian package xvfb)"
command -v xdotool >/dev/null || skip "xdotool is missing (Debian package xdotool)"
# The Debian python3 comes first: another python3 on PATH may lack the Debian modules.
python=
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ] && "$candidate" -c 'import Xlib' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || skip "no python3 with the Xlib module (Debian package python3-xlib)"

work=$(mktemp -d -t copertine-e2e.XXXXXX)
xvfb_pid=
app_pid=
watchdog_pid=

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    stop "$app_pid"
    stop "$xvfb_pid"
    stop "$watchdog_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'say "FAILED: the walk took longer than ${total_seconds} s"; exit 1' USR1
trap 'say "interrupted"; exit 1' INT TERM

fail() {
    say "FAILED: $*"
    if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
        say "the program is no longer running"
    fi
    if [ -s "$work/app.log" ]; then
        say "the program's output:"
        sed 's/^/    /' "$work/app.log"
    fi
    exit 1
}

# A bound on the whole walk, whatever step hangs.
# It holds none of the test's output open, and takes its sleep along when it is stopped.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$total_seconds" &
    sleeper=$!
    wait "$sleeper" && kill -USR1 $$
) >/dev/null 2>&1 &
watchdog_pid=$!

# Places are in twips, 15 to a pixel, relative to the control's container.
px() { echo $((($1 * 2 + 15) / 30)); }

# --- The installed program and a recording xdg-open --------------------------------------------------

say "installing the build into a scratch prefix"
"$cmake_command" --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
app="$work/prefix/bin/copertine"
[ -x "$app" ] || fail "the install holds no program bin/copertine"

mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
opened="$work/opened.txt"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>'$opened'
EOF
chmod +x "$work/bin/xdg-open"

# --- The X server and the program --------------------------------------------------------------------

say "starting a virtual X server"
Xvfb -displayfd 3 -noreset -nolisten tcp -dpi 96 -screen 0 1024x768x24 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$work/xvfb.log")"
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb gave no display number within 10 s"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
say "display $DISPLAY"

# The test runner may ask for the offscreen platform; this walk needs the real X one, at one pixel per
# pixel.
env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI \
    QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 XDG_RUNTIME_DIR="$work/runtime" \
    PATH="$work/bin:$PATH" "$app" >"$work/app.log" 2>&1 &
app_pid=$!

window_line=$("$python" "$xwindow_py" window "$app_pid" "$start_seconds" 2>&1) ||
    fail "the window did not come on view: $window_line"
read -r window size <<<"$window_line"
[ "$size" = 792x552 ] || fail "the window is $size pixels, not 792x552"
say "window $window, $size"

# Clicks at a pixel of the window, and pixel tests of the window (see xwindow.py).
click() {
    local x y
    read -r x y <<<"$1"
    xdotool mousemove --window "$window" "$x" "$y" click 1 || fail "xdotool could not click at $x,$y"
    sleep 0.1
}
expect() {
    local what=$1
    shift
    local out
    out=$("$python" "$xwindow_py" expect "$window" "$step_seconds" "$what" "$@" 2>&1) || fail "$out"
    say "ok: $what"
}

# --- Colours, as the window description writes them (0x00BBGGRR), and places ------------------------

red=ff0000 blue=0000ff grey=a0a0a0 yellow=ffff00 green=00ff00 cyan=00ffff
page_back=e0e0e0 info_back=ffffc0 info_back_bar=c04000

# The intro: Label11, the ENTRA bar, at 0,7560 size 11895x735 in Frame72 (at 0,0); it reaches past the
# bottom of the client area, 8280 high.
entra_click="$(px $((11895 / 2))) $(px $((7560 + 735 / 2)))"
entra_left="$(($(px 0) + 10)),$(($(px 7560) + 6))"
entra_right="$(($(px 11895) - 10)),$(($(px 8280) - 6))"

# The title screen Picture32 at 0,0: Command6 at 2040,2160 size 3135x2655 (cyan face around its
# picture), Command2 at 6720,2160 size 3135x2655, Label111, the INDIETRO bar, at 0,7800 size 11895x495.
command6_click="$(px $((2040 + 3135 / 2))) $(px $((2160 + 2655 / 2)))"
command6_face="$(($(px 2040) + 4)),$(($(px 2160) + 6))"
command2_click="$(px $((6720 + 3135 / 2))) $(px $((2160 + 2655 / 2)))"
title_bar="10,$(($(px 8280) - 6))"
above_title_bar="10,$(($(px 7800) - 10))"

# The page strip Frame1 at 0,6720: hscroll1 at 2400,360 size 7095x495, whose right arrow sits at its
# right end; Label5, the caption, at 2400,840 size 7095x375; CommandButton1 at 10080,360 size 1455x495.
strip_top=$(px 6720)
arrow_click="$(($(px $((2400 + 7095))) - 6)) $((strip_top + $(px $((360 + 495 / 2)))))"
caption_spot="$(($(px $((2400 + 7095))) - 10)),$((strip_top + $(px 840) + 12))"
back_click="$(px $((10080 + 1455 / 2))) $((strip_top + $(px $((360 + 495 / 2)))))"

# Page 2, F(1) at 0,0: the click selector VL, labels 0 and 1 at 360,2040 and 360,2400, size 2055x375.
vl0_spot="$(($(px $((360 + 2055))) - 8)),$(($(px $((2040 + 375))) - 5))"
vl1_spot="$(($(px $((360 + 2055))) - 8)),$(($(px $((2400 + 375))) - 5))"
vl1_click="$(px $((360 + 2055 / 2))) $(px $((2400 + 375 / 2)))"

# Page 3, F(2) at 0,0: the flip button pulsante(9) at 4920,5400 size 2055x495.
flip_click="$(px $((4920 + 2055 / 2))) $(px $((5400 + 495 / 2)))"
flip_spot="$(($(px 4920) + 12)),$(($(px 5400) + 10))"

# The info screen Frame4 at 0,0: Command7 at 960,1200 size 4455x495; Label4, the INDIETRO bar, at
# 0,7800 size 11895x480.
command7_click="$(px $((960 + 4455 / 2))) $(px $((1200 + 495 / 2)))"

# --- The walk ----------------------------------------------------------------------------------------

expect "the intro shows the red ENTRA bar" "$entra_left=$red" "$entra_right=$red"

click "$entra_click"
expect "ENTRA leads to the title screen" "$command6_face=$cyan" "$title_bar=$red" "$above_title_bar!=$red"

click "$command6_click"
expect "Command6 opens the gallery on page 1, with a blue caption" "$caption_spot=$blue" \
    "$vl0_spot=$page_back"

click "$arrow_click"
expect "the scroll bar's right arrow turns to page 2, with a red caption and its selector" \
    "$caption_spot=$red" "$vl0_spot=$blue" "$vl1_spot=$grey"

click "$vl1_click"
expect "the second VL label is chosen, the first one not" "$vl1_spot=$blue" "$vl0_spot=$grey"

click "$arrow_click"
expect "the right arrow turns to page 3, with its yellow flip button" "$caption_spot=$red" \
    "$vl0_spot=$page_back" "$flip_spot=$yellow"

click "$flip_click"
expect "the flip button turns the sleeve and goes green" "$flip_spot=$green"

click "$back_click"
expect "INDIETRO leads back to the title screen" "$command6_face=$cyan" "$title_bar=$red" \
    "$above_title_bar!=$red"

click "$command2_click"
expect "Command2 opens the info screen" "$title_bar=$info_back_bar" "$above_title_bar=$info_back"

click "$command7_click"
for _ in $(seq 100); do
    [ -s "$opened" ] && break
    sleep 0.05
done
[ -s "$opened" ] || fail "Command7 started no xdg-open within 5 s"
sleep 0.3 # a second, wrong start would show here
printf '%s\n' 'http://dovalune.example.com ' >"$work/wanted.txt"
cmp -s "$work/wanted.txt" "$opened" ||
    fail "xdg-open got other arguments than the one address with its trailing blank:
$(od -c "$opened")"
say "ok: Command7 hands \"http://dovalune.example.com \" to xdg-open"

out=$("$python" "$xwindow_py" close "$window" 2>&1) || fail "the close message could not be sent: $out"
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$app_pid" 2>/dev/null && fail "the program is still running 5 s after the close box"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the close box ended the program with exit status $status"
say "ok: the close box ends the program with exit status 0"
say "passed in ${SECONDS} s"
