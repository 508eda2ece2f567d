#!/usr/bin/env bash
# The backend's two X error handlers in a real run of the client.
# (a) Another X client destroys the system menu's popup window while it is
#     open, as a window manager or a tool may: the client's next requests on
#     that window fail with an X protocol error. The client logs one line for
#     it and goes on: the menu closes, opens again, and Alt+F4 ends the program
#     normally.
# (b) The X server goes away under the running client: it prints one line and
#     ends with status 1, neither crashing nor hanging.
# Usage: kestrix_x_errors.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client

shown_ids() { xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" 2>/dev/null | sort; }
shown_windows() { shown_ids | wc -l; }
at_rest=$(shown_windows)
menu_open() { [ "$(shown_windows)" -gt "$at_rest" ]; }
menu_closed() { [ "$(shown_windows)" -le "$at_rest" ]; }
right_click_caption() {
  e2e_move $((X + 300)) $((Y + 12))
  xdotool mousedown 3
  sleep "$E2E_KEY_HOLD"
  xdotool mouseup 3
}

# (a) The menu's popup destroyed by another client.
before=$(shown_ids)
right_click_caption
e2e_wait_for 30 menu_open || e2e_fail "a right click on the caption opened no menu"
popup=$(comm -13 <(printf '%s\n' "$before") <(shown_ids) | head -n 1)
[ -n "$popup" ] || e2e_fail "no new window for the menu"
python3 - "$popup" <<'EOF' || e2e_fail "could not destroy window $popup"
import ctypes, sys
xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("no display")
xlib.XDestroyWindow(display, int(sys.argv[1]))
xlib.XSync(display, 0)
xlib.XCloseDisplay(display)
EOF
# The client still holds the menu open and closes it: its requests on the
# window that is gone meet the X error.
e2e_key Escape
logged() { grep -q '^X error ignored: .* for a window already gone$' "$E2E_CLIENT_LOG"; }
e2e_wait_for 50 logged || e2e_fail "no X error was logged; the client's log: $(head -n 20 "$E2E_CLIENT_LOG")"
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the client ended after the X error: $(head -n 20 "$E2E_CLIENT_LOG")"
echo "logged: $(grep -m 1 '^X error ignored' "$E2E_CLIENT_LOG")"
e2e_wait_for 30 menu_closed || e2e_fail "Esc did not close the menu whose window was destroyed"
# The program goes on: the menu opens again in a new window and closes.
right_click_caption
e2e_wait_for 30 menu_open || {
  e2e_pixels x-errors-no-second-menu.png 0 0 >/dev/null
  e2e_fail "after the X error a right click on the caption opened no menu; see $E2E_OUT/x-errors-no-second-menu.png"
}
e2e_key Escape
e2e_wait_for 30 menu_closed || e2e_fail "Esc did not close the second menu"
e2e_key alt+F4
e2e_reap "$E2E_CLIENT_PID" 100
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "the client ended with status $E2E_STATUS after Alt+F4: $(head -n 20 "$E2E_CLIENT_LOG")"
others=$(grep -v '^X error ignored: ' "$E2E_CLIENT_LOG" | grep -v '^ *$' || true)
[ -z "$others" ] || e2e_fail "the client wrote more than the X error lines: $others"
echo "(a) an X error on a destroyed window: logged, the program went on and ended normally"

# (b) The X server ends under the running client.
e2e_start_client
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the second client did not start"
kill "$E2E_DISPLAY_PID"
e2e_reap "$E2E_CLIENT_PID" 100
client_status=$E2E_STATUS
e2e_reap "$E2E_DISPLAY_PID" 100
[ "$client_status" -eq 1 ] ||
  e2e_fail "the client ended with status $client_status when the X server ended: $(head -n 20 "$E2E_CLIENT_LOG")"
expected="The connection to the X display was lost; the program ends."
[ "$(cat "$E2E_CLIENT_LOG")" == "$expected" ] ||
  e2e_fail "the client wrote, when the X server ended: $(head -n 20 "$E2E_CLIENT_LOG")"
echo "(b) the X server ended under the client: one line, status 1"
