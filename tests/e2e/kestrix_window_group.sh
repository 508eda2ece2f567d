#!/usr/bin/env bash
# Every X window of the real client names an existing window as its group in
# WM_HINTS, and that window is the main window: the main window itself, the
# system menu's popup and a message box. Usage: kestrix_window_group.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client
main=$((E2E_WINDOW))

# check_groups WHAT: each window of the client, shown or not, names the main
# window as its group, and the group is a window the X server knows.
check_groups() {
  local win hints group count=0
  for win in $(xdotool search --all --pid "$E2E_CLIENT_PID" 2>/dev/null); do
    hints=$(xprop -id "$win" WM_HINTS 2>/dev/null) || continue # gone meanwhile
    group=$(printf '%s\n' "$hints" | sed -n 's/.*window id # of group leader: *\(0x[0-9a-fA-F]*\).*/\1/p')
    [ -n "$group" ] || e2e_fail "$1: window $win has no group: $hints"
    xwininfo -id "$group" >/dev/null 2>&1 || e2e_fail "$1: window $win names group $group, which does not exist"
    [ $((group)) -eq "$main" ] ||
      e2e_fail "$1: window $win names group $group, not the main window $(printf '0x%x' "$main")"
    count=$((count + 1))
  done
  [ "$count" -ge "$2" ] || e2e_fail "$1: $count windows of the client, expected at least $2"
  echo "$1: $count windows name the main window as their group"
}

shown_windows() { xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" 2>/dev/null | wc -l; }
check_groups "at start" 1
at_rest=$(shown_windows)

# The system menu: a popup window of its own.
e2e_move $((X + 300)) $((Y + 12))
xdotool mousedown 3
sleep "$E2E_KEY_HOLD"
xdotool mouseup 3
menu_open() { [ "$(shown_windows)" -gt "$at_rest" ]; }
e2e_wait_for 30 menu_open || e2e_fail "a right click on the caption opened no menu"
check_groups "the system menu open" 2
e2e_key Escape
menu_closed() { [ "$(shown_windows)" -le "$at_rest" ]; }
e2e_wait_for 30 menu_closed || e2e_fail "Esc left the system menu open"

# A refused login's message box: a desktop window of its own.
e2e_type demo
e2e_key Tab
e2e_type wrong
e2e_key Return
e2e_wait_for 100 menu_open || e2e_fail "the refused login showed no message box"
check_groups "a message box open" 2
e2e_key Return
e2e_wait_for 30 menu_closed || e2e_fail "Enter left the message box open"
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the client ended"
echo "kestrix: the main window, its menu and its message box all name the main window as their group"
