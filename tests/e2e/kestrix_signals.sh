#!/usr/bin/env bash
# SIGTERM and SIGINT end the program within 3 s whatever it is doing: at rest,
# with the window menu open, in the modal loop of a message box, and with no
# window manager and the window menu open. The program is running before each
# signal. Usage: kestrix_signals.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_service

# signal_ends SIGNAL STATE: the client, in STATE, ends within 3 s of SIGNAL.
signal_ends() {
  e2e_alive "$E2E_CLIENT_PID" ||
    e2e_fail "the program ended before $1 ($2): $(grep -v '^ *#' "$E2E_CLIENT_LOG" | head -n 8)"
  kill "-$1" "$E2E_CLIENT_PID"
  e2e_wait_gone "$E2E_CLIENT_PID" 30 || {
    e2e_pixels "signals-$1-alive.png" 0 0 >/dev/null
    e2e_fail "$1 did not end the program within 3 s ($2); see $E2E_OUT/signals-$1-alive.png"
  }
  e2e_reap "$E2E_CLIENT_PID" 10
}

# open_menu PNG: Alt+Space opens the window menu below the caption's left end.
open_menu() {
  local before after
  before=$(e2e_pixels "$1" $((X + 60)) $((Y + 40)))
  e2e_key alt+space
  menu_shown() { after=$(e2e_pixels "$1" $((X + 60)) $((Y + 40))) && [ "$after" != "$before" ]; }
  e2e_wait_for 20 menu_shown "$1" || e2e_fail "Alt+Space opened no window menu; see $E2E_OUT/$1"
}

# With no window manager: a click gives the window the keyboard.
e2e_start_client
e2e_click $((X + 400)) $((Y + 300))
open_menu signals-menu-no-wm.png
signal_ends TERM "the window menu open, no window manager"
e2e_start_client
e2e_click $((X + 400)) $((Y + 300))
open_menu signals-menu-no-wm.png
signal_ends INT "the window menu open, no window manager"

e2e_start_wm
e2e_start_client
signal_ends TERM "at rest"
e2e_start_client
open_menu signals-menu.png
signal_ends TERM "the window menu open"

# A refused login's message box runs a modal loop.
e2e_start_client
px=$((X + 7))
py=$((Y + 50))
e2e_click $((px + 500)) $((py + 289))
e2e_type demo
e2e_click $((px + 500)) $((py + 354))
e2e_type wrong
e2e_click $((px + 552)) $((py + 428))
box_shown() { [ "$(xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" --name '' 2>/dev/null | wc -l || true)" -ge 2 ]; }
e2e_wait_for 100 box_shown || e2e_fail "the refused login showed no message box"
signal_ends INT "a message box open"
echo "kestrix: SIGTERM and SIGINT ended the program at rest, with the window menu open (with and without a window manager) and in a message box's modal loop"
