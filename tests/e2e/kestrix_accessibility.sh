#!/usr/bin/env bash
# The real client on a virtual X display under a window manager, on a private
# session bus with the desktop's accessibility bus: a pyatspi script finds the
# application and its controls, follows the focus as Tab moves it, logs in
# through the accessibility interfaces alone and reads the match table.
# Usage: kestrix_accessibility.sh BIN_DIR OUT_DIR
set -euo pipefail
if [ -z "${KESTRIX_PRIVATE_BUS:-}" ]; then
  export KESTRIX_PRIVATE_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
here=$(cd "$(dirname "$0")" && pwd)
matches=25
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || e2e_fail "at-spi2-core is missing ($launcher)"

e2e_start_display
e2e_start_wm
# The accessibility bus, started after the display so that its registry can reach it.
"$launcher" --launch-immediately >"$E2E_WORK/launcher.log" 2>&1 &
e2e_track $!
e2e_wait_for 100 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null || e2e_fail "the accessibility bus did not start"

e2e_start_service --matches "$matches"
e2e_start_client

status=0
/usr/bin/python3 "$here/kestrix_accessibility.py" "$matches" >"$E2E_OUT/accessibility.log" 2>&1 || status=$?
cat "$E2E_OUT/accessibility.log"
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the client ended: $(cat "$E2E_CLIENT_LOG")"
[ "$status" -eq 0 ] || e2e_fail "the accessibility script failed (status $status)"
echo "accessibility: ok"
