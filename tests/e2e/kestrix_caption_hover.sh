#!/usr/bin/env bash
# The caption buttons answer the mouse on the real display: the close button
# lights up under the pointer and goes back when the pointer leaves, several
# times over; after the minimise button has minimised the window and the
# window manager has restored it, with the pointer elsewhere, no button is lit.
# Usage: kestrix_caption_hover.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client
e2e_click $((X + 400)) $((Y + 300))

# Two points of each button: the edge of its face and its glyph.
close=($((X + 786)) $((Y + 8)) $((X + 792)) $((Y + 13)))
minimise=($((X + 741)) $((Y + 8)) $((X + 746)) $((Y + 13)))
buttons() { e2e_pixels "$1" "${close[@]}" "${minimise[@]}" | tr '\n' ' '; }
at_rest=$(buttons caption-hover-rest.png)

# pixels_become PNG EXPECTED: the buttons show EXPECTED within 2 s.
pixels_become() {
  local seen _
  for _ in $(seq 20); do
    seen=$(buttons "$1")
    [ "$seen" == "$2" ] && return 0
    sleep 0.1
  done
  echo "$seen"
  return 1
}

for round in 1 2 3; do
  e2e_move "${close[2]}" "${close[3]}"
  lit=""
  for _ in $(seq 20); do
    lit=$(buttons caption-hover-close.png)
    [ "$lit" != "$at_rest" ] && break
    sleep 0.1
  done
  read -r lit_edge lit_glyph _ <<<"$lit"
  read -r rest_edge rest_glyph _ <<<"$at_rest"
  if [ "$lit_edge" == "$rest_edge" ] || [ "${lit#* * }" != "${at_rest#* * }" ]; then
    e2e_fail "round $round: under the pointer the close button shows $lit_edge $lit_glyph (at rest $rest_edge $rest_glyph) and the minimise button ${lit#* * }(at rest ${at_rest#* * }); see $E2E_OUT/caption-hover-close.png"
  fi
  e2e_move $((X + 400)) $((Y + 300))
  seen=$(pixels_become caption-hover-left.png "$at_rest") ||
    e2e_fail "round $round: the close button stayed $seen after the pointer left (at rest $at_rest); see $E2E_OUT/caption-hover-left.png"
done

# The minimise button, then the window manager brings the window back.
e2e_click "${minimise[2]}" "${minimise[3]}"
minimised() { xprop -id "$E2E_WINDOW" _NET_WM_STATE 2>/dev/null | grep -q HIDDEN; }
restored() { ! minimised; }
e2e_wait_for 50 minimised || e2e_fail "the minimise button did not minimise the window"
e2e_move $((X + 400)) $((Y + 300))
xdotool windowactivate "$E2E_WINDOW"
e2e_wait_for 50 restored || e2e_fail "the window manager did not restore the window"
seen=$(pixels_become caption-hover-restored.png "$at_rest") ||
  e2e_fail "after minimise and restore the buttons show $seen, not $at_rest at rest; see $E2E_OUT/caption-hover-restored.png"
echo "kestrix: the close button lit up under the pointer and went back three times; after minimise and restore no button is lit"
