# Sourced by the desktop tests: skips (exit 77) when Xvfb, xdotool or ImageMagick is missing,
# makes the work directory $work, and gives stop PID, wait_for SECONDS COMMAND... and
# start_xvfb WIDTHxHEIGHT (a display of its own as $DISPLAY, pid in $xvfb_pid; the caller's
# cleanup stops it). The pixels the tests look at are the classic scheme's.

for tool in Xvfb xdotool import convert compare identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""

# Ends a program: politely, then for good after five seconds.
stop() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Polls a command for up to $1 seconds.
wait_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

start_xvfb() {
  # Xvfb picks a free display number itself and writes it to the descriptor.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -br 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 15 test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  export VXOUT_COLORS=classic
  # Sanitizer builds: SDL loads the X libraries itself and unloads them at exit, so the few
  # blocks they never free cannot be told from ours by their stacks. Leaks stay checked
  # everywhere else; the backend's own are checked by sdl_backend_tests on SDL's dummy driver.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
