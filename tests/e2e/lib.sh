# Start-up and input helpers shared by the end-to-end scripts: a private X
# display, the window manager, the demo service, the real client in an empty
# work directory, keys pressed with a person's timing, clicks, window
# properties, and one cleanup that stops everything started here.
#
# A script sources this file, calls e2e_init "$@" (BIN_DIR OUT_DIR), then the
# e2e_start_* functions it needs. Nothing here gives a window the focus by hand:
# what has the keyboard is the program's and the window manager's business.

set -euo pipefail

E2E_BIN=""
E2E_OUT=""
E2E_WORK=""
E2E_PIDS=()
E2E_SERVICE_PID=""
E2E_DISPLAY_PID=""
E2E_SERVICE_LOG=""
E2E_SERVICE_ADDRESS=""
E2E_CLIENT_PID=""
E2E_WINDOW=""
E2E_STATUS=""
E2E_CLIENT_DIR=""
E2E_CLIENT_LOG=""
E2E_SCREEN_WIDTH=1280
E2E_SCREEN_HEIGHT=1024
# How long a key is held, as a person holds it.
E2E_KEY_HOLD=${E2E_KEY_HOLD:-0.09}
# A sanitizer build checks for leaks at exit; system libraries' own are known.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

e2e_fail() {
  echo "$*" >&2
  exit 1
}

# e2e_init BIN_DIR OUT_DIR: checks the arguments, makes the artifact folder and
# an empty work directory, and arms the cleanup.
e2e_init() {
  [ $# -ge 2 ] || e2e_fail "usage: $(basename "$0") BIN_DIR OUT_DIR"
  E2E_BIN=$(cd "$1" && pwd) || e2e_fail "no folder $1"
  E2E_OUT=$2
  mkdir -p "$E2E_OUT"
  E2E_WORK=$(mktemp -d)
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
}

# Stops what this script started, newest first, by the ids it recorded.
e2e_cleanup() {
  local i pid
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]}
    e2e_wait_gone "$pid" 30 || kill -KILL "$pid" 2>/dev/null || true
  done
  [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
}

e2e_track() { E2E_PIDS+=("$1"); }

# Forgets a process that has been waited for, so that the cleanup never signals
# an id the system may have given to another process since.
e2e_untrack() {
  local kept=() pid
  for pid in "${E2E_PIDS[@]}"; do
    [ "$pid" == "$1" ] || kept+=("$pid")
  done
  E2E_PIDS=("${kept[@]}")
}

e2e_alive() { kill -0 "$1" 2>/dev/null; }

# e2e_wait_gone PID TENTHS: waits up to TENTHS tenths of a second for PID to end.
e2e_wait_gone() {
  local _
  for _ in $(seq "$2"); do
    e2e_alive "$1" || return 0
    sleep 0.1
  done
  ! e2e_alive "$1"
}

# e2e_reap PID TENTHS: sets E2E_STATUS to the exit status of a child of this
# shell that ends within the time, or fails. (Not in a command substitution: a
# subshell cannot wait for its parent's children.)
e2e_reap() {
  e2e_wait_gone "$1" "$2" || e2e_fail "process $1 did not end within $(($2 / 10)) s"
  E2E_STATUS=0
  wait "$1" || E2E_STATUS=$?
  e2e_untrack "$1"
}

# e2e_start_display [WIDTHxHEIGHT]: a private Xvfb, exported as DISPLAY, its
# process id in E2E_DISPLAY_PID. The display number is drawn at random from 20
# to 99 (other runs and people share the machine; the low numbers are theirs)
# and drawn again while it is taken.
e2e_start_display() {
  local size=${1:-${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}}
  E2E_SCREEN_WIDTH=${size%x*}
  E2E_SCREEN_HEIGHT=${size#*x}
  local fifo="$E2E_WORK/displayfd" number ready _ pid
  for _ in $(seq 20); do
    number=$((20 + RANDOM % 80))
    [ -e "/tmp/.X$number-lock" ] && continue
    rm -f "$fifo"
    mkfifo "$fifo"
    # Xvfb writes the display number to descriptor 3 once it accepts clients.
    # Without -noreset it starts over whenever its last client leaves, and a
    # client connecting meanwhile (the window manager after an xprop) fails.
    # -r: no key repeat. On a loaded machine a key's release can come later
    # than the repeat delay, and a held Return would log in a second time.
    Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -r 3>"$fifo" >"$E2E_WORK/xvfb.log" 2>&1 &
    pid=$!
    ready=""
    read -r -t 30 ready <"$fifo" || true
    if [ "$ready" == "$number" ]; then
      e2e_track "$pid"
      E2E_DISPLAY_PID=$pid
      rm -f "$fifo"
      export DISPLAY=":$number"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
}

# e2e_start_wm: openbox, waited for until it has taken over the screen (a
# window mapped while it starts may be caught half-managed).
e2e_start_wm() {
  openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
  e2e_track $!
  local _
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    e2e_fail "the window manager did not start on $DISPLAY: $(cat "$E2E_WORK/openbox.log"); the X server: $(cat "$E2E_WORK/xvfb.log")"
  sleep 0.3
}

# e2e_start_service [SERVICE_ARGS…]: the demo service on a free loopback port;
# sets E2E_SERVICE_ADDRESS (host:port) and E2E_SERVICE_LOG.
e2e_start_service() {
  E2E_SERVICE_LOG="$E2E_WORK/service.log"
  # The log exists before the service starts: the background job opens it only
  # when it first runs, and reading a missing file would end the script.
  : >"$E2E_SERVICE_LOG"
  "$E2E_BIN/kestrix-demo-service" --port 0 "$@" >"$E2E_SERVICE_LOG" 2>&1 &
  E2E_SERVICE_PID=$!
  e2e_track "$E2E_SERVICE_PID"
  local _
  E2E_SERVICE_ADDRESS=""
  for _ in $(seq 100); do
    E2E_SERVICE_ADDRESS=$(sed -n 's#^listening on http://\([^/]*\)/.*#\1#p' "$E2E_SERVICE_LOG" | head -n 1)
    [ -n "$E2E_SERVICE_ADDRESS" ] && return 0
    sleep 0.1
  done
  e2e_fail "the demo service did not start: $(cat "$E2E_SERVICE_LOG")"
}

# e2e_start_client [DIR]: the real client with the SDL backend in DIR (default:
# a fresh empty directory, so no remembered credentials) against the demo
# service; its standard error goes to $E2E_CLIENT_LOG. Sets E2E_CLIENT_PID and,
# once the window shows, E2E_WINDOW and its geometry X, Y, WIDTH, HEIGHT.
e2e_start_client() {
  local dir=${1:-}
  if [ -z "$dir" ]; then
    dir=$(mktemp -d "$E2E_WORK/client.XXXX")
  fi
  E2E_CLIENT_DIR=$dir
  E2E_CLIENT_LOG="$dir/client.log"
  (cd "$dir" && KESTRIX_BACKEND=sdl KESTRIX_SERVICE_HOST="$E2E_SERVICE_ADDRESS" \
    exec "$E2E_BIN/kestrix" 2>"$E2E_CLIENT_LOG") &
  E2E_CLIENT_PID=$!
  e2e_track "$E2E_CLIENT_PID"
  E2E_WINDOW=$(e2e_wait_window '^Kestrix$' "$E2E_CLIENT_PID") ||
    e2e_fail "the client's window did not show; its log: $(grep -v '^ *#' "$E2E_CLIENT_LOG" | head -n 20)"
  e2e_geometry "$E2E_WINDOW"
}

# e2e_wait_window NAME_PATTERN [PID]: prints the id of the first visible window
# whose name matches (of PID when given) once the window manager has mapped it
# and it still bears that name (a program may name a window after showing it);
# fails after 40 s.
e2e_wait_window() {
  local pattern=$1 pid=${2:-} id="" deadline=$((SECONDS + 40))
  local search=(xdotool search --onlyvisible --name "$pattern")
  [ -n "$pid" ] && search=(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern")
  while ((SECONDS < deadline)); do
    id=$("${search[@]}" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      e2e_wait_mapped "$id"
      xdotool getwindowname "$id" 2>/dev/null | grep -qE "$pattern" && break
      id=""
    fi
    if [ -n "$pid" ] && ! e2e_alive "$pid"; then
      e2e_fail "process $pid ended before its window \"$pattern\" showed"
    fi
    sleep 0.1
  done
  [ -n "$id" ] || e2e_fail "no window \"$pattern\" showed within 40 s"
  echo "$id"
}

e2e_wait_mapped() {
  local _
  for _ in $(seq 50); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' && break
    sleep 0.1
  done
  sleep 0.5
}

# e2e_geometry WINDOW: sets X, Y, WIDTH, HEIGHT of the window on the screen.
e2e_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

# e2e_key KEY…: presses each key (or chord, "alt+F4") as a person does: down,
# held about 90 ms, up, then a short pause.
e2e_key() {
  local key
  for key in "$@"; do
    xdotool keydown "$key"
    sleep "$E2E_KEY_HOLD"
    xdotool keyup "$key"
    sleep 0.05
  done
}

# The key that types one character, for the characters the scripts type.
e2e_keysym() {
  case "$1" in
    [a-zA-Z0-9]) echo "$1" ;;
    ' ') echo space ;;
    .) echo period ;;
    ,) echo comma ;;
    -) echo minus ;;
    _) echo underscore ;;
    @) echo at ;;
    /) echo slash ;;
    :) echo colon ;;
    *) e2e_fail "e2e_type: no key for \"$1\"" ;;
  esac
}

# e2e_type TEXT: types TEXT key by key with a person's timing.
e2e_type() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do
    e2e_key "$(e2e_keysym "${text:i:1}")"
  done
}

# e2e_move X Y: moves the pointer and lets the motion arrive.
e2e_move() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
}

# e2e_click X Y [BUTTON]: a press and a release at a screen point, held as a
# person holds a mouse button.
e2e_click() {
  e2e_move "$1" "$2"
  xdotool mousedown "${3:-1}"
  sleep "$E2E_KEY_HOLD"
  xdotool mouseup "${3:-1}"
  sleep 0.15
}

# e2e_drag X Y DX DY: presses at (X, Y), moves by (DX, DY) in six steps, releases.
e2e_drag() {
  local x=$1 y=$2 dx=$3 dy=$4 step
  e2e_move "$x" "$y"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x + step * dx / 6)) $((y + step * dy / 6))
    sleep 0.08
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}

# e2e_prop WINDOW PROPERTY: prints the value part of an xprop line ("" when unset).
e2e_prop() {
  xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=:]*[=:] *//p' | head -n 1
}

# e2e_pixels PNG X Y…: the screen's colours at the points (RRGGBB, one a line);
# the screen is saved to $E2E_OUT/PNG.
e2e_pixels() {
  local png=$1
  shift
  "$E2E_BIN/xshot" "$E2E_OUT/$png" "$@"
}

# e2e_wait_for TENTHS COMMAND…: runs COMMAND until it succeeds, for at least
# TENTHS tenths of a second, looking again every 30 ms.
e2e_wait_for() {
  local tries=$(($1 * 10 / 3)) _
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.03
  done
  "$@"
}
