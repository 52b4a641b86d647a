#!/usr/bin/env bash
# vxdesign as a desktop program in an Xvfb display of its own: a small form built with the real
# X mouse (an Outlook bar and a splitter panel placed from the palette by dragging, the bar moved
# and given two groups through its context menu),
# saved with Ctrl+S, read back by vxdemo --check to the same text, and run by vxdemo in a window
# that shows what a headless vxdemo run of the file shows.
#   designer_desktop_test.sh VXDESIGN VXDEMO
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing; every wait is bounded, and
# Xvfb and the programs are always stopped.
set -uo pipefail

vxdesign=${1:?vxdesign}
vxdemo=${2:?vxdemo}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
design_pid=""
demo_pid=""
cleanup() {
  stop "$demo_pid"
  stop "$design_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in design.out design.err demo.err; do
    echo "---- $log"
    cat "$work/$log" 2>/dev/null
  done
  exit 1
}

start_xvfb 1280x1024

# Where the palette's buttons are: the main window stands at the screen's top left without a
# frame (the windows are native), its palette under a 28-pixel button bar: 20-pixel page tabs
# at least 96 wide, then 28-pixel buttons after the arrow, 2 pixels in.
"$vxdesign" --palette >"$work/palette" || fail "vxdesign --palette failed"
index_of() {
  grep '^Vexor Outbar:' "$work/palette" | tr ' ' '\n' | tail -n +3 | grep -nxF "$1" | cut -d: -f1
}
bar_index=$(index_of TVXOutBar)
splitter_index=$(index_of TVXSplitterPanel)
[[ -n $bar_index && -n $splitter_index ]] || fail "the palette lacks a class: $(cat "$work/palette")"
library_tab="144 38"
button() { echo "$((2 + $1 * 28 + 14)) 64"; }
# The new form stands at screen (264, 152).
form() { echo "$((264 + $1)) $((152 + $2))"; }

form_file=$work/mail.vxf
"$vxdesign" "$form_file" >"$work/design.out" 2>"$work/design.err" </dev/null &
design_pid=$!
titled() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for 30 titled "vxdesign - mail.vxf \\*" || fail "the designer's window did not open"
wait_for 15 titled "Form1" || fail "the designed form did not open"

drag() {
  xdotool mousemove --sync $1 mousedown 1
  xdotool mousemove --sync $2
  xdotool mousemove --sync $3 mouseup 1
}
click() { xdotool mousemove --sync $1 click 1; }
# An Outlook bar dragged out, then moved 16 pixels right by its middle and given two groups by
# its context menu's first verb ("New Group", chosen with the keys); a splitter panel beside.
click "$library_tab"
click "$(button "$bar_index")"
drag "$(form 13 14)" "$(form 100 100)" "$(form 185 297)"
drag "$(form 60 150)" "$(form 70 150)" "$(form 76 151)"
# The context menu is a window of its own: seen open, then closed again, before going on.
windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
menu_open() { (($(windows) > before)); }
menu_closed() { (($(windows) == before)); }
for group in 1 2; do
  before=$(windows)
  xdotool mousemove --sync $(form 100 20) click 3
  wait_for 10 menu_open || fail "no context menu for group $group"
  xdotool key Down Return
  wait_for 10 menu_closed || fail "the context menu stayed for group $group"
done
click "$(button "$splitter_index")"
drag "$(form 240 16)" "$(form 300 100)" "$(form 456 200)"
# The closed menus leave the keyboard focus nowhere: it goes back to the designed form.
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Form1$' | head -n1)"
xdotool key ctrl+s
wait_for 15 titled "vxdesign - mail.vxf" || fail "the title still marks unsaved changes"
[[ -f $form_file ]] || fail "nothing was saved"
for line in "  object VXOutBar1: TVXOutBar" "    Left = 32" "    Top = 16" "    Width = 168" \
  "    Height = 280" "    object VXOutBarGroup1: TVXOutBarGroup" \
  "      object VXOutBarVertListView1: TVXOutBarVertListView" \
  "    object VXOutBarGroup2: TVXOutBarGroup" \
  "      object VXOutBarVertListView2: TVXOutBarVertListView" "  object VXSplitterPanel1: TVXSplitterPanel" "    Left = 240" \
  "    Width = 216" "    Height = 184"; do
  grep -qxF -- "$line" "$form_file" || fail "the saved form lacks '$line': $(cat "$form_file")"
done
"$vxdemo" --check "$form_file" >"$work/checked.vxf" 2>"$work/demo.err" ||
  fail "vxdemo cannot read the saved form"
cmp -s "$form_file" "$work/checked.vxf" || fail "vxdemo reads the form to another text"

# vxdemo runs it in a window that shows the headless picture of the same form.
"$vxdemo" --headless --form "$form_file" --screenshot "$work/headless.png" >/dev/null 2>&1 ||
  fail "the headless picture failed"
stop "$design_pid"
design_pid=""
"$vxdemo" --form "$form_file" >/dev/null 2>"$work/demo.err" </dev/null &
demo_pid=$!
wait_for 30 titled "Form1" || fail "vxdemo's window did not open"
win=$(xdotool search --onlyvisible --name '^Form1$' | head -n1)
size=$(identify -format '%wx%h' "$work/headless.png")
window_is() {
  import -window "$win" "$work/window.png" 2>/dev/null &&
    convert "$work/window.png" -crop "$size+0+0" +repage "$work/window-part.png" &&
    [[ $(compare -metric AE "$work/headless.png" "$work/window-part.png" null: 2>&1) == 0 ]]
}
wait_for 10 window_is || fail "vxdemo's window does not show the form as the headless run does"
echo "built, saved and ran $(grep -c '^ *object ' "$form_file") objects"
exit 0
