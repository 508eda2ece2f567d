#!/usr/bin/env bash
# The system menu on the real desktop, twenty times each: a right click on the
# caption opens it at the pointer and a quick second right click (a double
# click) closes it again. The window stays where it is and the program goes on.
# (Alt+Space is not tried here: the window manager binds it to its own menu.)
# Usage: kestrix_system_menu.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client
x0=$X
y0=$Y

# The menu is a popup window of its own: the program shows one window more while it is open.
shown_windows() { xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" 2>/dev/null | wc -l; }
closed=$(shown_windows)
menu_open() { [ "$(shown_windows)" -gt "$closed" ]; }
menu_closed() { [ "$(shown_windows)" -le "$closed" ]; }

for i in $(seq 20); do
  x=$((x0 + 250 + i * 7))
  y=$((y0 + 12))
  e2e_move "$x" "$y"
  xdotool mousedown 3
  sleep "$E2E_KEY_HOLD"
  xdotool mouseup 3
  e2e_wait_for 20 menu_open || {
    e2e_pixels system-menu-not-open.png 0 0 >/dev/null
    e2e_fail "right click $i on the caption opened no menu; see $E2E_OUT/system-menu-not-open.png"
  }
  # The second click follows at once, well within the double-click time.
  xdotool mousedown 3
  sleep "$E2E_KEY_HOLD"
  xdotool mouseup 3
  e2e_wait_for 20 menu_closed || {
    e2e_pixels system-menu-left-open.png 0 0 >/dev/null
    e2e_fail "the quick second right click $i left the menu open; see $E2E_OUT/system-menu-left-open.png"
  }
  sleep 0.7 # the next click is a click of its own
done

e2e_geometry "$E2E_WINDOW"
[ "$X" == "$x0" ] && [ "$Y" == "$y0" ] || e2e_fail "the window moved from ($x0, $y0) to ($X, $Y)"
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the program ended during the menu gestures"
echo "kestrix: 20 right double clicks on the caption opened and closed the system menu"
