#!/usr/bin/env bash
# Starts the window demo with the SDL backend on a virtual X display, clicks
# its grid with xdotool and checks that the click arrived and that the X
# screen shows the grid's pixels. Usage: window_demo_smoke.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display

report="$E2E_OUT/window-demo-report.txt"
rm -f "$report"
KESTRIX_BACKEND=sdl "$E2E_BIN/window-demo" --report "$report" &
pid=$!
e2e_track "$pid"
e2e_wait_window "Kestrix window demo" "$pid" >/dev/null

# The grid's first cell: window at (100, 100), 3-pixel frame with a 19-pixel
# caption, an 8-pixel margin and a 1-pixel edge.
x=$((100 + 3 + 8 + 1 + 10))
y=$((100 + 22 + 8 + 1 + 5))
e2e_click "$x" "$y"
e2e_wait_for 50 grep -q '^click' "$report" 2>/dev/null || true
if ! grep -q 'cell 1$' "$report"; then
  e2e_fail "the click did not reach the grid; report: $(cat "$report" 2>/dev/null)"
fi

pixel=$(e2e_pixels window-demo-x11.png "$x" "$y")
if [ "$pixel" != "CCE8FF" ]; then
  e2e_fail "the X screen shows $pixel at ($x, $y), not the grid's first cell (CCE8FF)"
fi
# The shaped window (an ellipse in 200 x 160 at (800, 120)): its teal inside
# shows, and its bounding box's corner shows the same screen as the empty
# place at (1100, 122) beside it.
read -r inside corner beside <<<"$(e2e_pixels window-demo-shape.png 830 200 802 122 1100 122 | tr '\n' ' ')"
if [ "$inside" != "008080" ] || [ "$corner" != "$beside" ]; then
  e2e_fail "the shaped window is not shaped on the X screen: inside $inside, corner $corner, beside $beside"
fi
echo "window demo: click reached the grid, screen pixel $pixel; the shaped window is an ellipse; screenshot $E2E_OUT/window-demo-x11.png"
