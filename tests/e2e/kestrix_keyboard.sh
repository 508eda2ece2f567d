#!/usr/bin/env bash
# The real client under openbox, used from the keyboard as a person does, with
# no focus given by hand: the login by typing alone (login, Tab, password,
# Enter); Down (nothing selected yet) and Ctrl+C then put the first match on
# the clipboard, End and Ctrl+C the last; the details
# follow a right click; Down brings a selection that was scrolled out of view
# back into view. A second start with remembered credentials against a service
# that is not up yet: Enter alone tries, a message says the service cannot be
# reached and why, no browser opens, the program stays; once the service is up
# Enter alone logs in. Usage: kestrix_keyboard.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
bin=$E2E_BIN
out=$E2E_OUT
e2e_start_display
e2e_start_wm
e2e_start_service --matches 200
log=$E2E_SERVICE_LOG
# A browser that only says it was asked.
mkdir -p "$E2E_WORK/fakebin"
printf '#!/bin/sh\necho "$@" >>"%s/browser-opened"\n' "$E2E_WORK" >"$E2E_WORK/fakebin/xdg-open"
chmod +x "$E2E_WORK/fakebin/xdg-open"
export PATH="$E2E_WORK/fakebin:$PATH"

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
logins() { grep -c 'GET /login/kestrix.php' "$log" || true; }
# The page's origin on the screen: the frame's client area at (5, 30), the page area at (2, 20).
page_origin() {
  e2e_geometry "$E2E_WINDOW"
  px=$((X + 7))
  py=$((Y + 50))
}
# Waits until the feed has been fetched n times in all.
wait_logins() {
  local n=$1 _
  for _ in $(seq 300); do
    [ "$(logins)" -ge "$n" ] && return 0
    sleep 0.1
  done
  "$bin/xshot" "$out/keyboard-no-login.png" >/dev/null
  e2e_fail "the client sent $(logins) login requests, not $n; see $out/keyboard-no-login.png; the service saw: $(tail -n 3 "$log")"
}
# The colours along two lines through the detail strip's texts (time, home, away).
strip() {
  local points=() x
  for ((x = px + 240; x < px + 780; x += 6)); do points+=("$x" $((py + 466)) "$x" $((py + 470))); done
  "$bin/xshot" "$out/keyboard-$1.png" "${points[@]}" | tr '\n' ' '
}
row_y() { echo $((py + 39 + $1 * 17 + 6)); }

# 1. The login by typing alone: the login field has the keyboard at start.
e2e_start_client
page_origin
e2e_type demo
e2e_key Tab
e2e_type demo
e2e_key Return
wait_logins 2
sleep 0.5
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the client ended after the login"

# 2. Down with nothing selected yet selects the first match; End the last.
# The table has the keyboard: Ctrl+C copies what they selected.
e2e_key Down
e2e_key ctrl+c
sleep 0.3
first=$(clipboard | tail -n 1)
e2e_key End
e2e_key ctrl+c
sleep 0.3
last=$(clipboard | tail -n 1)
e2e_key ctrl+shift+c
sleep 0.3
table=$(clipboard)
if [ -z "$first" ] || [ "$first" != "$(printf '%s\n' "$table" | sed -n 2p)" ]; then
  echo "Down right after the login then Ctrl+C did not copy the first match: \"$first\"" >&2
  exit 1
fi
if [ -z "$last" ] || [ "$last" != "$(printf '%s\n' "$table" | tail -n 1)" ]; then
  echo "End then Ctrl+C did not copy the last match: \"$last\"" >&2
  exit 1
fi
echo "typed login, Down, Ctrl+C: the first match copied; End, Ctrl+C: the last of $(($(printf '%s\n' "$table" | wc -l) - 1))"

# 3. The details follow a right click as they follow a left click.
e2e_key Home
e2e_click $((px + 250)) "$(row_y 2)"
sleep 0.3
second=$(strip second-row)
e2e_click $((px + 250)) "$(row_y 5)" 3
sleep 0.3
e2e_key Escape # a context menu, should one open
right=$(strip right-click)
e2e_click $((px + 250)) "$(row_y 5)"
sleep 0.3
left=$(strip left-click)
if [ "$right" == "$second" ] || [ "$right" != "$left" ]; then
  echo "the details did not follow the right click: row 2 $second, right click on row 5 $right, left click $left" >&2
  exit 1
fi
e2e_key ctrl+c
sleep 0.3
sixth=$(clipboard | tail -n 1)
[ "$sixth" == "$(printf '%s\n' "$table" | sed -n 7p)" ] || e2e_fail "the right click did not select row 5: $sixth"
echo "a right click on row 5 filled the details as a left click does"

# 4. Down brings a selection scrolled out of view back: it becomes the top row.
e2e_key Home
e2e_move $((px + 250)) "$(row_y 8)"
for _ in $(seq 12); do
  xdotool click 5
  sleep 0.05
done
sleep 0.3
e2e_key Down
sleep 0.3
e2e_key ctrl+c
sleep 0.3
[ "$(clipboard | tail -n 1)" == "$(printf '%s\n' "$table" | sed -n 3p)" ] || e2e_fail "Down did not select the second match"
# The selection colour (0x8658DA) fills the first row of the body, above its texts.
top=$("$bin/xshot" "$out/keyboard-down-in-view.png" $((px + 200)) $((py + 41)) $((px + 400)) $((py + 41)) $((px + 600)) $((py + 41)) | grep -c DA5886 || true)
if [ "$top" -lt 2 ]; then
  echo "after Down the selected row is not the top row; see $out/keyboard-down-in-view.png" >&2
  exit 1
fi
echo "Down after scrolling 12 wheel steps away showed the selected second match as the top row"
# (How the program ends is another case's business: only that it does.)
e2e_key alt+F4
e2e_reap "$E2E_CLIENT_PID" 100

# 5. Remembered credentials and a service that is not up: Enter alone.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
remembered=$(mktemp -d "$E2E_WORK/remembered.XXXX")
printf 'demo\r\ndemo\r\n' >"$remembered/qev.log"
E2E_SERVICE_ADDRESS="127.0.0.1:$port"
e2e_start_client "$remembered"
e2e_key Return
# The message box: a second window of the client.
for _ in $(seq 100); do
  [ "$(xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" 2>/dev/null | wc -l)" -ge 2 ] ||
  e2e_fail "no message showed for the unreachable service"
"$bin/xshot" "$out/keyboard-unreachable.png" >/dev/null
e2e_key Return
sleep 0.5
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the client ended when the service could not be reached"
[ ! -e "$E2E_WORK/browser-opened" ] || e2e_fail "the browser was opened: $(cat "$E2E_WORK/browser-opened")"
# The service comes up on that port; Enter again logs in.
log="$E2E_WORK/service-up.log"
: >"$log"
"$bin/kestrix-demo-service" --port "$port" --matches 200 >"$log" 2>&1 &
e2e_track $!
e2e_wait_for 100 grep -q '^listening on' "$log" || e2e_fail "the service did not come up: $(cat "$log")"
"$bin/xshot" "$out/keyboard-service-up.png" >/dev/null
e2e_key Return
wait_logins 2
sleep 0.5
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the client ended after the login"
[ ! -e "$E2E_WORK/browser-opened" ] || e2e_fail "the browser was opened"
echo "remembered login, service down: a message, no browser, the client alive; service up: Enter alone logged in"
