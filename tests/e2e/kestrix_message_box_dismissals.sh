#!/usr/bin/env bash
# A refused login shows the message box "Autorization Failed!"; it is closed
# sixty times, thirty times with Enter and thirty with Escape, pressed as a
# person presses them. After every dismissal the box is gone and the program
# is still running: no X error on the closed box's window ends it.
# Usage: kestrix_message_box_dismissals.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client

px=$((X + 7))
py=$((Y + 50))
e2e_click $((px + 500)) $((py + 289))
e2e_type demo
e2e_click $((px + 500)) $((py + 354))
e2e_type wrong

windows() { xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" --name '' 2>/dev/null | wc -l || true; }
alive_or_fail() {
  e2e_alive "$E2E_CLIENT_PID" ||
    e2e_fail "the program ended at dismissal $1 ($2): $(grep -v '^ *#' "$E2E_CLIENT_LOG" | head -n 8)"
}
box_count() { [ "$(windows)" == "$1" ]; }
# The pointer rests on LOGIN; each login is a press and a release there.
e2e_move $((px + 552)) $((py + 428))
for i in $(seq 60); do
  key=Return
  [ $((i % 2)) == 0 ] && key=Escape
  xdotool mousedown 1
  sleep "$E2E_KEY_HOLD"
  xdotool mouseup 1
  e2e_wait_for 100 box_count 2 || {
    alive_or_fail "$i" "before the box showed"
    e2e_pixels dismissals-no-box.png 0 0 >/dev/null
    e2e_fail "the box did not show for login $i; see $E2E_OUT/dismissals-no-box.png"
  }
  e2e_key "$key"
  e2e_wait_for 50 box_count 1 || {
    alive_or_fail "$i" "$key"
    e2e_pixels dismissals-box-stays.png 0 0 >/dev/null
    e2e_fail "$key did not close the box at dismissal $i; see $E2E_OUT/dismissals-box-stays.png"
  }
  alive_or_fail "$i" "$key"
done
if grep -q 'X Error' "$E2E_CLIENT_LOG"; then
  e2e_fail "an X error was reported: $(grep -A4 'X Error' "$E2E_CLIENT_LOG")"
fi
echo "kestrix: the refused login's message box closed 60 times (30 Enter, 30 Escape), the program alive after each"
