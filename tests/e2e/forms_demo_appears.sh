#!/usr/bin/env bash
# Starts the forms demo with the SDL backend on a virtual X display and checks
# that the whole window shows its picture as soon as it appears, before any
# input: no block of it may be left black. Usage: forms_demo_appears.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display

KESTRIX_BACKEND=sdl "$E2E_BIN/forms-demo" &
pid=$!
e2e_track "$pid"
window=$(e2e_wait_window "Forms demo" "$pid")
e2e_geometry "$window"
shot="$E2E_OUT/forms-demo-x11.png"
blocks=$("$E2E_BIN/xshot" "$shot" --unpainted "$X" "$Y" "$WIDTH" "$HEIGHT")
if [ "$blocks" != "0" ]; then
  e2e_fail "$blocks blocks of the ${WIDTH}x${HEIGHT} window at ($X, $Y) are unpainted; see $shot"
fi
echo "forms demo: the ${WIDTH}x${HEIGHT} window at ($X, $Y) is painted whole; screenshot $shot"
