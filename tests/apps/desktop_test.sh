#!/usr/bin/env bash
# vxdemo as a desktop program, in an Xvfb display of its own:
#   desktop_test.sh input VXDEMO X11_CLOSE  - the window's place and pixels (against the headless
#       picture), real X mouse and key input seen in the --trace lines, a button released outside
#       the window, and closing the window ending the program cleanly;
#   desktop_test.sh idle VXDEMO             - left alone for two seconds it uses almost no CPU;
#   desktop_test.sh scaled VXDEMO           - with VXOUT_SCALE=2 the window is twice the form's
#       size and place, and the mouse arrives in the form's own pixels;
#   desktop_test.sh slide VXDEMO            - a click that opens another group of a bar with
#       Frequency 10 puts at least ten pictures on the screen (the native presents that
#       VXOUT_PRESENT_LOG lists), one for each frame of the slide;
#   desktop_test.sh menu VXDEMO             - a script played in the window goes on inside the
#       modal loop of a popup menu that one of its commands opened, and after the menu closed;
#   desktop_test.sh list VXDEMO             - a real hover over an item list's shortcut item shows
#       its hot frame in the window, and a real click opens the item's file through the desktop
#       opener (a recording one first on PATH: nothing real is opened);
#   desktop_test.sh drag VXDEMO             - a real drag (press, moves, release) of an item from
#       one item list to another: the trace shows the target inserting it and the source
#       deleting it, and the window shows both lists as a headless run of the same drag does;
#   desktop_test.sh smooth VXDEMO           - hiding and showing a pane of a splitter node with
#       SmoothVisible puts each of the SmoothStepCount steps on the screen, one native present of
#       the two panes each, and then the whole node once;
#   desktop_test.sh header VXDEMO           - a header button pressed down with the real mouse
#       stays sunken until a press anywhere else brings it up;
#   desktop_test.sh mail VXDEMO             - the built-in form driven with the real mouse: an item
#       dragged onto another group's button opens that group and drops there, the window showing
#       what a headless run of the same drag shows; a click on a group button puts each frame of
#       the slide on the screen; a click on a shortcut executes it through the bar and opens its
#       file with the desktop opener (a recording one).
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing; every wait is bounded, and
# Xvfb and vxdemo are always stopped.
set -uo pipefail

mode=${1:?mode}
vxdemo=${2:?vxdemo}
x11_close=${3:-}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
demo_pid=""
cleanup() {
  stop "$demo_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- vxdemo output"
  cat "$work/out" 2>/dev/null
  echo "---- vxdemo errors"
  cat "$work/err" 2>/dev/null
  exit 1
}

traced() { grep -qxF -- "$1" "$work/out"; }
expect_trace() { wait_for 10 traced "$1" || fail "no trace line '$1'"; }

start_xvfb 1600x1200

# The idle check runs the built-in form as it stands; the others a plain form of their own, so
# that the demo growing does not move what they look at.
cat >"$work/form.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 640
  Height = 480
  Caption = 'vxdemo desktop test'
end
FORM
cat >"$work/bar.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 320
  Height = 360
  Caption = 'vxdemo slide test'
  object OutBar1: TVXGroupBar
    Left = 8
    Top = 8
    Width = 180
    Height = 300
    ActiveGroupIndex = 0
    Frequency = 10
    object Group1: TVXOutBarGroup
      Caption = 'One'
    end
    object Group2: TVXOutBarGroup
      Caption = 'Two'
    end
    object Group3: TVXOutBarGroup
      Caption = 'Three'
    end
  end
end
FORM
cat >"$work/menu.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 320
  Height = 240
  Caption = 'vxdemo menu test'
  object Panel1: TPanel
    Left = 10
    Top = 10
    Width = 100
    Height = 100
    PopupMenu = Menu1
  end
  object Menu1: TPopupMenu
    object Open1: TMenuItem
      Caption = '&Open'
    end
    object Save1: TMenuItem
      Caption = '&Save'
    end
  end
end
FORM
cat >"$work/header.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 320
  Height = 200
  Caption = 'vxdemo header test'
  object Subject: TVXHeaderButton
    Left = 20
    Top = 20
    Width = 120
    Height = 24
    Caption = 'Subject'
    ButtonInCaption = True
    SeparateArrow = False
    TrackMouse = True
  end
  object Panel1: TPanel
    Left = 20
    Top = 80
    Width = 200
    Height = 80
  end
end
FORM
cat >"$work/list.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 320
  Height = 240
  Caption = 'vxdemo list test'
  object Files: TVXVertListView
    Left = 10
    Top = 10
    Width = 160
    Height = 200
    ViewStyle = vsSmallIcon
  end
end
FORM
# Shortcuts are not stored with a form: the script adds one, then keeps the window open for the
# real mouse (the test ends the program once it has seen enough).
mkdir -p "$work/docs" "$work/bin"
document="$work/docs/-v_report's.txt"
echo report >"$document"
printf 'shortcut Files %s\nwait 30000\n' "$document" >"$work/list.txt"
printf 'shortcut Files %s\nshot %s\nmove 28 24\nshot %s\n' "$document" "$work/rest.png" \
  "$work/hot.png" >"$work/list-pictures.txt"
# The opener the desktop shell runs: it writes down its arguments, one a line, and opens nothing.
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\\n' "\$@" >"$work/opened.part" && mv "$work/opened.part" "$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"
cat >"$work/drag.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 320
  Height = 240
  Caption = 'vxdemo drag test'
  object Source: TVXVertListView
    Left = 10
    Top = 10
    Width = 140
    Height = 200
    ViewStyle = vsSmallIcon
    Items = <
      item
        Caption = 'Inbox'
      end
      item
        Caption = 'Drafts'
      end>
  end
  object Target: TVXVertListView
    Left = 170
    Top = 10
    Width = 140
    Height = 200
    ViewStyle = vsSmallIcon
    Items = <
      item
        Caption = 'Outbox'
      end>
  end
end
FORM
# The drag's path in form client points: from Inbox's icon, past the threshold, over to the gap
# below Outbox. The window is at screen (40, 30), so the screen points are 40, 30 further.
drag_path=("40 24" "40 34" "120 60" "200 80" "220 100")
{
  echo "shot $work/drag-before.png"
  echo "move ${drag_path[0]}"
  echo "down left"
  for point in "${drag_path[@]:1}"; do echo "move $point"; done
  echo "up left"
  echo "shot $work/drag-after.png"
} >"$work/drag-pictures.txt"
cat >"$work/smooth.vxf" <<'FORM'
object MainForm: TForm
  Left = 40
  Top = 30
  Width = 320
  Height = 240
  Caption = 'vxdemo smooth test'
  object Node: TVXSplitterPanel
    Left = 10
    Top = 10
    Width = 300
    Height = 200
    AlignmentType = atHorizontal
    SplitterSize = 4
    SmoothVisible = True
    SmoothStepCount = 8
    SmoothStepDelay = 30
    Data = {0000}
    object LeftPane: TVXSplitterPanel
      Width = 100
      Align = alLeft
      Caption = 'Left'
      Data = {0101}
    end
    object RightPane: TVXSplitterPanel
      Align = alClient
      Caption = 'Right'
      Data = {0101}
    end
  end
end
FORM
printf 'hide RightPane\nshow RightPane\n' >"$work/smooth.txt"
printf 'click right 20 20\nkey Down\nkey Down\nkey Enter\ntype x\n' >"$work/menu.txt"
form_args=(--form "$work/form.vxf")
[[ $mode == idle ]] && form_args=()
[[ $mode == slide ]] && form_args=(--form "$work/bar.vxf")
[[ $mode == slide ]] && export VXOUT_PRESENT_LOG="$work/presents"
[[ $mode == scaled ]] && export VXOUT_SCALE=2
[[ $mode == header ]] && form_args=(--form "$work/header.vxf")
[[ $mode == drag ]] && form_args=(--form "$work/drag.vxf")
if [[ $mode == list ]]; then
  form_args=(--form "$work/list.vxf" --events "$work/list.txt")
  export PATH="$work/bin:$PATH"
fi
if [[ $mode == mail ]]; then
  form_args=()
  export PATH="$work/bin:$PATH" VXOUT_PRESENT_LOG="$work/presents" TMPDIR="$work"
fi
# The built-in form's drag, in its client points: Inbox's icon in the Mail group, past the
# threshold, onto the Calendar button (the group opens after resting there 500 ms), into the gap
# between Calendar and Journal, released, and the mouse away over the preview. The window's client
# area is the form's whole 800 x 560 where the headless one loses the frame (794 x 535), so the
# buttons at the bar's bottom stand 25 pixels lower in the window; the bar's column (180 wide) is
# the same above them.
mail_drag=("90 45" "90 60" "90 250")
mail_drop=("90 98" "90 108")
mail_away="600 400"
{
  echo "move ${mail_drag[0]}"
  echo "down left"
  for point in "${mail_drag[@]:1}" "90 432"; do echo "move $point"; done
  echo "wait 600"
  for point in "${mail_drop[@]}"; do echo "move $point"; done
  echo "up left"
  echo "move $mail_away"
  echo "wait 100"
  echo "shot $work/mail-dropped.png"
} >"$work/mail-pictures.txt"
if [[ $mode == menu ]]; then
  # The script plays in the window and the program ends after it, so it needs no window search.
  timeout 60 "$vxdemo" --form "$work/menu.vxf" --events "$work/menu.txt" --trace \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  ((status == 0)) || fail "vxdemo ended with status $status"
  traced "Menu1.OnPopup(Menu1)" || fail "the popup menu did not open"
  traced "Save1.OnClick(Save1)" || fail "the keys did not reach the open menu"
  traced "Open1.OnClick(Open1)" && fail "the menu chose the wrong item"
  traced "MainForm.OnKeyPress(MainForm, #120)" || fail "the script stopped inside the menu"
  [[ $(grep -n -m1 'Save1.OnClick' "$work/out" | cut -d: -f1) -lt \
     $(grep -n -m1 'MainForm.OnKeyPress' "$work/out" | cut -d: -f1) ]] ||
    fail "the key after the menu arrived before the menu closed"
  exit 0
fi
if [[ $mode == smooth ]]; then
  export VXOUT_PRESENT_LOG="$work/presents"
  timeout 60 "$vxdemo" --form "$work/smooth.vxf" --events "$work/smooth.txt" --trace \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  ((status == 0)) || fail "vxdemo ended with status $status"
  traced "RightPane.OnSmoothVisible(RightPane, False)" || fail "the pane was not hidden"
  traced "RightPane.OnSmoothVisible(RightPane, True)" || fail "the pane was not shown"
  # The node's border is one pixel wide: its panes and bar lie in 11,11,309,209 of the window,
  # the node in 10,10,310,210. Whole-window presents (the first paints) are left out.
  steps=$(grep -v '^present 0,0,320,240 ' "$work/presents" | cut -d' ' -f2 | uniq -c |
    awk '{printf "%s%d x %s", (NR > 1 ? ", " : ""), $1, $2}')
  echo "native presents of the hide and the show: $steps"
  expected="8 x 11,11,309,209, 1 x 10,10,310,210, 8 x 11,11,309,209, 1 x 10,10,310,210"
  [[ $steps == "$expected" ]] || fail "the presents were $steps, not $expected"
  exit 0
fi
"$vxdemo" "${form_args[@]}" --trace >"$work/out" 2>"$work/err" &
demo_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$demo_pid" | head -n1)
[[ -n $win ]] || fail "no window of vxdemo appeared"
expect_trace "MainForm.OnShow(MainForm)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$demo_pid/stat"; }

if [[ $mode == idle ]]; then
  sleep 0.5  # the first paints and exposes settle
  before=$(cpu_ticks)
  sleep 2
  after=$(cpu_ticks)
  used_ms=$(((after - before) * 1000 / $(getconf CLK_TCK)))
  echo "CPU used in 2 s idle: ${used_ms} ms"
  ((used_ms <= 60)) || fail "vxdemo used ${used_ms} ms of CPU in 2 s while idle"
  kill -0 "$demo_pid" || fail "vxdemo ended while idle"
  exit 0
fi

if [[ $mode == scaled ]]; then
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [[ "$X,$Y,$WIDTH,$HEIGHT" == "80,60,1280,960" ]] ||
    fail "scaled window at $X,$Y size ${WIDTH}x$HEIGHT, expected 80,60 1280x960"
  xdotool mousemove --sync 281 261
  expect_trace "MainForm.OnMouseMove(MainForm, [], 100, 100)"
  import -window root "$work/root.png" || fail "cannot capture the screen"
  colour() { convert "$work/root.png" -format "%[fx:int(255*p{$1,$2}.r)]" info:; }
  [[ $(colour 80 60) != 0 && $(colour 1359 1019) != 0 && $(colour 1360 1019) == 0 ]] ||
    fail "the scaled picture does not fill the window"
  exit 0
fi

if [[ $mode == slide ]]; then
  presents() { wc -l <"$work/presents"; }
  # No present for a while: whatever the last input caused is on the screen.
  settled() {
    local before
    before=$(presents)
    sleep 0.4
    [[ $(presents) == "$before" ]]
  }
  # The last button, Three, lies at the bottom of the bar: the form's client point (98, 300),
  # the bar's row 292 of 300, is inside it.
  xdotool mousemove --sync 138 330
  wait_for 10 settled || fail "the window kept presenting before the click"
  before=$(presents)
  xdotool click 1
  expect_trace "OutBar1.OnChange(OutBar1)"
  wait_for 10 settled || fail "the window kept presenting after the switch"
  count=$(($(presents) - before))
  echo "native presents for one switch: $count"
  ((count >= 10)) || fail "a slide of ten frames reached the screen in $count presents"
  exit 0
fi

# The colour of a pixel of a picture as "R,G,B".
pixel_of() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

if [[ $mode == list ]]; then
  # The pictures the window must show, at rest and with the mouse over the item, from a headless
  # run of the same form.
  "$vxdemo" --headless --form "$work/list.vxf" --events "$work/list-pictures.txt" \
    >/dev/null 2>&1 </dev/null || fail "the headless pictures of the list failed"
  size=$(identify -format '%wx%h' "$work/rest.png")
  window_is() {
    import -window "$win" "$work/window.png" 2>/dev/null &&
      convert "$work/window.png" -crop "$size+0+0" +repage "$work/window-part.png" &&
      [[ $(compare -metric AE "$1" "$work/window-part.png" null: 2>&1) == 0 ]]
  }
  expect_trace "Files.OnInsert(Files, TVXVertListItem)"
  wait_for 10 window_is "$work/rest.png" || fail "the window does not show the list at rest"
  # Screen (68, 54) is the form's (28, 24), on the item's icon.
  xdotool mousemove --sync 68 54
  wait_for 10 window_is "$work/hot.png" || fail "the window does not show the hot item"
  # What changed is the hot frame: its top and left edges silver, its bottom and right black.
  box=$(convert "$work/rest.png" "$work/hot.png" -compose difference -composite -format %@ info:)
  read -r w h x y <<<"${box//[x+]/ }"
  ((w > 2 && h > 2)) || fail "the hot item changed only $box"
  hot=$work/window-part.png
  edges="$(pixel_of "$hot" "$x" $((y + h / 2))) $(pixel_of "$hot" $((x + w / 2)) "$y")"
  edges+=" $(pixel_of "$hot" $((x + w - 1)) $((y + h / 2))) $(pixel_of "$hot" $((x + w / 2)) $((y + h - 1)))"
  silver=192,192,192 black=0,0,0
  [[ $edges == "$silver $silver $black $black" ]] ||
    fail "the hot frame $box has the left, top, right and bottom edges $edges"
  xdotool click 1
  wait_for 10 test -e "$work/opened" || fail "the click opened nothing"
  [[ $(cat "$work/opened") == "$document" ]] ||
    fail "the opener was given '$(cat "$work/opened")', not '$document'"
  exit 0
fi

if [[ $mode == drag ]]; then
  "$vxdemo" --headless --form "$work/drag.vxf" --events "$work/drag-pictures.txt" \
    >/dev/null 2>&1 </dev/null || fail "the headless pictures of the drag failed"
  size=$(identify -format '%wx%h' "$work/drag-before.png")
  window_is() {
    import -window "$win" "$work/window.png" 2>/dev/null &&
      convert "$work/window.png" -crop "$size+0+0" +repage "$work/window-part.png" &&
      [[ $(compare -metric AE "$1" "$work/window-part.png" null: 2>&1) == 0 ]]
  }
  [[ $(compare -metric AE "$work/drag-before.png" "$work/drag-after.png" null: 2>&1) != 0 ]] ||
    fail "the headless drag changed no pixel"
  wait_for 10 window_is "$work/drag-before.png" || fail "the window does not show the lists"
  screen() { read -r x y <<<"$1"; echo "$((x + 40)) $((y + 30))"; }
  xdotool mousemove --sync $(screen "${drag_path[0]}") mousedown 1
  for point in "${drag_path[@]:1}"; do
    xdotool mousemove --sync $(screen "$point")
  done
  expect_trace "Target.OnDragOver(Target, Source, 48, 88, dsDragMove, True)"
  xdotool mouseup 1
  expect_trace "Source.OnEndDrag(Source, Target, 208, 88)"
  expect_trace "Source.OnDeletion(Source, TVXVertListItem)"
  inserted=$(grep -n -m1 -xF 'Target.OnInsert(Target, TVXVertListItem)' "$work/out" | cut -d: -f1)
  deleted=$(grep -n -m1 -xF 'Source.OnDeletion(Source, TVXVertListItem)' "$work/out" | cut -d: -f1)
  [[ -n $inserted && $inserted -lt $deleted ]] ||
    fail "the target did not take the item before the source let it go"
  wait_for 10 window_is "$work/drag-after.png" ||
    fail "the window does not show Inbox moved into the other list"
  exit 0
fi

if [[ $mode == mail ]]; then
  "$vxdemo" --headless --events "$work/mail-pictures.txt" >/dev/null 2>&1 </dev/null ||
    fail "the headless pictures of the built-in form failed"
  # The bar's column down to its lower buttons, as the window shows it.
  convert "$work/mail-dropped.png" -crop 180x400+0+0 +repage "$work/mail-dropped-bar.png"
  bar_is() {
    import -window "$win" "$work/window.png" 2>/dev/null &&
      convert "$work/window.png" -crop 180x400+0+0 +repage "$work/window-part.png" &&
      [[ $(compare -metric AE "$1" "$work/window-part.png" null: 2>&1) == 0 ]]
  }
  presents() { wc -l <"$work/presents"; }
  settled() {
    local before
    before=$(presents)
    sleep 0.4
    [[ $(presents) == "$before" ]]
  }
  screen() { read -r x y <<<"$1"; echo "$((x + 40)) $((y + 30))"; }
  # The drag: the group opens while the drag rests on its button, then takes the item.
  xdotool mousemove --sync $(screen "${mail_drag[0]}") mousedown 1
  for point in "${mail_drag[@]:1}" "90 457"; do
    xdotool mousemove --sync $(screen "$point")
  done
  expect_trace "OutBar1.OnChanging(OutBar1, CalendarGroup, True)"
  expect_trace "OutBar1.OnChange(OutBar1)"
  for point in "${mail_drop[@]}"; do
    xdotool mousemove --sync $(screen "$point")
  done
  xdotool mouseup 1
  expect_trace "MailList.OnEndDrag(MailList, CalendarList, 90, 63)"
  expect_trace "CalendarList.OnInsert(CalendarList, TVXVertListItem)"
  expect_trace "MailList.OnDeletion(MailList, TVXVertListItem)"
  xdotool mousemove --sync $(screen "$mail_away")
  wait_for 10 bar_is "$work/mail-dropped-bar.png" ||
    fail "the window does not show Inbox dropped between Calendar and Journal"
  # A click on the Contacts button, at the bar's bottom: one present for each of the slide's
  # ten frames at least.
  xdotool mousemove --sync $(screen "90 480")
  wait_for 10 settled || fail "the window kept presenting before the click"
  before=$(presents)
  xdotool click 1
  expect_trace "OutBar1.OnChanging(OutBar1, ContactsGroup, True)"
  wait_for 10 settled || fail "the window kept presenting after the switch"
  count=$(($(presents) - before))
  echo "native presents for one switch: $count"
  ((count >= 10)) || fail "a slide of ten frames reached the screen in $count presents"
  # The Shortcuts button, the last at the bar's bottom, then its text file: the bar hears the
  # execution before the list, and the opener gets the file.
  xdotool mousemove --sync $(screen "90 548") click 1
  expect_trace "OutBar1.OnChanging(OutBar1, ShortcutsGroup, True)"
  expect_trace "OutBar1.OnChange(OutBar1)"
  sleep 0.6  # past the double-click time
  xdotool mousemove --sync $(screen "40 178") click 1
  expect_trace "ShortcutsList.OnExecuteItem(ShortcutsList, TVXVertListItem, False)"
  bar=$(grep -n -m1 -xF 'OutBar1.OnExecuteItem(ShortcutsList, TVXVertListItem, False)' "$work/out" | cut -d: -f1)
  list=$(grep -n -m1 -xF 'ShortcutsList.OnExecuteItem(ShortcutsList, TVXVertListItem, False)' "$work/out" | cut -d: -f1)
  [[ -n $bar && $bar -lt $list ]] || fail "the bar was not offered the item before the list"
  wait_for 10 test -e "$work/opened" || fail "the click opened nothing"
  [[ $(cat "$work/opened") == "$work/vxdemo/Read me.txt" ]] ||
    fail "the opener was given '$(cat "$work/opened")', not '$work/vxdemo/Read me.txt'"
  exit 0
fi

if [[ $mode == header ]]; then
  # The button's frame stands on the form's columns 21 and 76 and rows 20 and 43: its left, top,
  # right and bottom edges, as the window shows them.
  frame() {
    local shot=$work/window.png
    echo "$(pixel_of "$shot" 21 30) $(pixel_of "$shot" 40 20) $(pixel_of "$shot" 76 30) $(pixel_of "$shot" 40 43)"
  }
  shows() { import -window "$win" "$work/window.png" 2>/dev/null && [[ $(frame) == "$1" ]]; }
  white=255,255,255 grey=128,128,128 face=192,192,192
  raised="$white $white $grey $grey"
  sunken="$grey $grey $white $white"
  flat="$face $face $face $face"
  wait_for 10 shows "$flat" || fail "at rest the button shows $(frame), not $flat"
  # Screen (100, 62) is the form's (60, 32), on the button; (140, 150) is on the panel.
  xdotool mousemove --sync 100 62
  wait_for 10 shows "$raised" || fail "under the mouse the button shows $(frame), not $raised"
  xdotool click 1
  expect_trace "Subject.OnButtonClick(Subject)"
  xdotool mousemove --sync 140 150
  wait_for 10 shows "$sunken" || fail "held down the button shows $(frame), not $sunken"
  xdotool click 1
  expect_trace "Panel1.OnMouseDown(Panel1, mbLeft, [ssLeft], 80, 40)"
  expect_trace "Subject.OnTrackMouse(Subject, True)"
  wait_for 10 shows "$flat" || fail "after a press elsewhere the button shows $(frame), not $flat"
  # Back under the mouse it is only hot: it came up, it was not merely repainted.
  xdotool mousemove --sync 100 62
  wait_for 10 shows "$raised" || fail "up again the button shows $(frame) under the mouse, not $raised"
  exit 0
fi

title=$(xdotool getwindowname "$win")
[[ $title == "vxdemo desktop test" ]] || fail "the window is titled '$title'"

# The window is where the form says (Left 40, Top 30; 640 x 480, the frame is the desktop's).
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ "$X,$Y,$WIDTH,$HEIGHT" == "40,30,640,480" ]] ||
  fail "window at $X,$Y size ${WIDTH}x$HEIGHT, expected 40,30 640x480"

# The real window shows the picture the headless run renders. The headless client area is
# smaller (the window manager draws the frame there), so the window's top left part of that
# size is compared.
"$vxdemo" --headless "${form_args[@]}" --screenshot "$work/headless.png" >/dev/null 2>&1 </dev/null ||
  fail "headless screenshot failed"
size=$(identify -format '%wx%h' "$work/headless.png")
differing() {
  compare -metric AE "$work/headless.png" "$work/window-part.png" null: 2>&1
}
shown() {
  import -window "$win" "$work/window.png" 2>/dev/null &&
    convert "$work/window.png" -crop "$size+0+0" +repage "$work/window-part.png" &&
    [[ $(differing) == 0 ]]
}
wait_for 10 shown || fail "$(differing) pixels of the window differ from the headless picture"
pixel() { pixel_of "$work/root.png" "$1" "$2"; }
import -window root "$work/root.png" || fail "cannot capture the screen"
face=$(convert "$work/headless.png" -format "%[fx:int(255*p{5,5}.r)],%[fx:int(255*p{5,5}.g)],%[fx:int(255*p{5,5}.b)]" info:)
[[ $face == "192,192,192" ]] || fail "the form's face is $face, not the classic scheme's"
[[ $(pixel 40 30) == "$face" && $(pixel 679 509) == "$face" ]] || fail "form corners not $face"
[[ $(pixel 39 30) == "0,0,0" && $(pixel 680 509) == "0,0,0" ]] || fail "the window spills over"

# Mouse: screen (140, 130) is client (100, 100).
xdotool mousemove --sync 140 130
expect_trace "MainForm.OnMouseMove(MainForm, [], 100, 100)"
xdotool click 1
expect_trace "MainForm.OnMouseDown(MainForm, mbLeft, [ssLeft], 100, 100)"
expect_trace "MainForm.OnMouseUp(MainForm, mbLeft, [], 100, 100)"
xdotool click 3
expect_trace "MainForm.OnMouseDown(MainForm, mbRight, [ssRight], 100, 100)"
# Two clicks in quick succession on the real clock make a double click.
sleep 0.6  # well past the double-click time since the clicks above
xdotool click --repeat 2 --delay 80 1
expect_trace "MainForm.OnMouseDown(MainForm, mbLeft, [ssLeft, ssDouble], 100, 100)"

# A button released outside the window still reaches the program: back inside, the mouse
# moves with no button held.
xdotool mousedown 1
expect_trace "MainForm.OnMouseDown(MainForm, mbLeft, [ssLeft], 100, 100)"
xdotool mousemove --sync 900 700
xdotool mouseup 1
xdotool mousemove --sync 150 140
expect_trace "MainForm.OnMouseMove(MainForm, [], 110, 110)"
traced "MainForm.OnMouseMove(MainForm, [ssLeft], 110, 110)" && fail "the left button stayed down"

# Keys: virtual keys with their shift state, and the typed text.
xdotool mousemove --sync 140 130
xdotool windowfocus --sync "$win"
xdotool key a
expect_trace "MainForm.OnKeyDown(MainForm, 65, [])"
expect_trace "MainForm.OnKeyPress(MainForm, #97)"
expect_trace "MainForm.OnKeyUp(MainForm, 65, [])"
xdotool key shift+b
expect_trace "MainForm.OnKeyDown(MainForm, 66, [ssShift])"
expect_trace "MainForm.OnKeyPress(MainForm, #66)"
xdotool key F5
expect_trace "MainForm.OnKeyDown(MainForm, 116, [])"

# Resizing the native window resizes the form, and the grown part gets painted.
xdotool windowsize --sync "$win" 700 520
expect_trace "MainForm.OnResize(MainForm)"
grown() {
  import -window root "$work/root.png" 2>/dev/null && [[ $(pixel 739 549) == "$face" ]]
}
wait_for 10 grown || fail "the grown part of the window shows $(pixel 739 549), not $face"

# Closing the window (as a window manager asks) closes the form and ends the program.
[[ -n $x11_close ]] || fail "no x11_close helper given"
"$x11_close" "$win" || fail "x11_close failed"
expect_trace "MainForm.OnDestroy(MainForm)"
wait_for 15 bash -c "! kill -0 $demo_pid 2>/dev/null" || fail "vxdemo did not end after its window closed"
wait "$demo_pid"
status=$?
demo_pid=""
((status == 0)) || fail "vxdemo ended with status $status"

# A script plays in the window too (its waits take real time), and the run ends after it.
printf 'click left 20 30\nwait 300\ntype ok\n' >"$work/script.txt"
start=$(date +%s%N)
timeout 30 "$vxdemo" "${form_args[@]}" --trace --events "$work/script.txt" >"$work/out" 2>"$work/err" ||
  fail "the scripted windowed run failed"
grep -qxF "MainForm.OnMouseDown(MainForm, mbLeft, [ssLeft], 20, 30)" "$work/out" &&
  grep -qxF "MainForm.OnKeyPress(MainForm, #107)" "$work/out" || fail "the script did not play"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
# Headless, the wait would only move the virtual clock.
((elapsed_ms >= 300)) || fail "the scripted run took ${elapsed_ms} ms: its wait did not take real time"
echo "ok"
