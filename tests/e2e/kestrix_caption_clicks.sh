#!/usr/bin/env bash
# Fifteen clicks on the caption bar, each a press and a release that arrive
# together (as a touchpad tap sends them): the window stays where it is, and
# when the pointer then moves with no button held the window does not follow.
# Usage: kestrix_caption_clicks.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client
x0=$X
y0=$Y

for i in $(seq 15); do
  e2e_move $((x0 + 300 + i * 7)) $((y0 + 12))
  xdotool click 1
  sleep 0.2
  # The pointer goes somewhere else, no button held.
  e2e_move $((x0 + 200 + i * 11)) $((y0 + 300 + i * 9))
  sleep 0.1
  e2e_geometry "$E2E_WINDOW"
  if [ "$X" != "$x0" ] || [ "$Y" != "$y0" ]; then
    e2e_pixels caption-clicks-moved.png 0 0 >/dev/null
    e2e_fail "after caption click $i the window moved from ($x0, $y0) to ($X, $Y); see $E2E_OUT/caption-clicks-moved.png"
  fi
done
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the program ended during the caption clicks"
echo "kestrix: 15 caption clicks left the window at ($x0, $y0), not following the pointer"
