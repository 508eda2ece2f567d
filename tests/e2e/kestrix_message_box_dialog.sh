#!/usr/bin/env bash
# The message box of a refused login is a dialog of the main window to the
# window manager: its window type is the dialog type, it is transient for the
# main window and modal, it shows centred on the screen, a drag of its caption
# moves it, and its OK button closes it. Usage: kestrix_message_box_dialog.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client
main=$E2E_WINDOW

px=$((X + 7))
py=$((Y + 50))
e2e_click $((px + 500)) $((py + 289))
e2e_type demo
e2e_click $((px + 500)) $((py + 354))
e2e_type wrong
e2e_click $((px + 552)) $((py + 428))

box_window() { xdotool search --all --onlyvisible --pid "$E2E_CLIENT_PID" --name '' 2>/dev/null | grep -vx "$main" | head -n 1 || true; }
box_shown() { [ -n "$(box_window)" ]; }
e2e_wait_for 100 box_shown || e2e_fail "the refused login showed no message box"
box=$(box_window)
e2e_wait_mapped "$box"

type=$(e2e_prop "$box" _NET_WM_WINDOW_TYPE)
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
state=$(e2e_prop "$box" _NET_WM_STATE)
[ "$type" == _NET_WM_WINDOW_TYPE_DIALOG ] || e2e_fail "the message box's window type is \"$type\", not the dialog type"
[ -n "$owner" ] && [ $((owner)) == $((main)) ] ||
  e2e_fail "the message box is transient for \"$owner\", not the main window $(printf '0x%x' "$main")"
case "$state" in *_NET_WM_STATE_MODAL*) ;; *) e2e_fail "the message box's state is \"$state\", not modal" ;; esac

e2e_geometry "$box"
e2e_pixels message-box-dialog.png "$X" "$Y" >/dev/null
centre_x=$((X + WIDTH / 2 - E2E_SCREEN_WIDTH / 2))
centre_y=$((Y + HEIGHT / 2 - E2E_SCREEN_HEIGHT / 2))
if ((centre_x < -10 || centre_x > 10 || centre_y < -40 || centre_y > 40)); then
  e2e_fail "the message box ${WIDTH}x${HEIGHT} at ($X, $Y) is not centred on the ${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT} screen"
fi

# A drag of its caption moves it.
x0=$X
y0=$Y
e2e_drag $((X + 30)) $((Y + 10)) 90 60
e2e_geometry "$box"
if ((X - x0 < 70 || Y - y0 < 45)); then
  e2e_pixels message-box-not-moved.png 0 0 >/dev/null
  e2e_fail "dragging the message box's caption did not move it: ($x0, $y0) -> ($X, $Y); see $E2E_OUT/message-box-not-moved.png"
fi
e2e_pixels message-box-moved.png 0 0 >/dev/null

# Its OK button (centred at the bottom) closes it; the program goes on.
e2e_click $((X + WIDTH / 2)) $((Y + HEIGHT - 12 - 25 / 2 - 3))
box_gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
e2e_wait_for 50 box_gone || e2e_fail "the OK button did not close the message box"
e2e_alive "$E2E_CLIENT_PID" || e2e_fail "the program ended when the OK button closed the box"
echo "kestrix: the message box is a modal dialog transient for the main window, centred, moved by its caption and closed by OK"
