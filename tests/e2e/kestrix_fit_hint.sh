#!/usr/bin/env bash
# The grid's fit hint on a real X display: with the Home column narrowed so
# that names are cut, the pointer resting on a cut name shows one hint window
# that stays (the same X window for 2 s), shows the whole name rather than the
# pixels that lay beneath it, and costs the client next to no processor time.
# Usage: kestrix_fit_hint.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
bin=$E2E_BIN
out=$E2E_OUT
e2e_start_display
e2e_start_wm
e2e_start_service
e2e_start_client
window=$E2E_WINDOW
client=$E2E_CLIENT_PID

# The page's origin on the screen: the frame's client area at (5, 30), the page area at (2, 20).
px=$((X + 7))
py=$((Y + 50))
e2e_click $((px + 500)) $((py + 289))
e2e_type demo
e2e_click $((px + 500)) $((py + 354))
e2e_type demo
e2e_key Return
filled() {
  case "$("$bin/xshot" "$out/fit-hint-table.png" $((px + 355)) $((py + 47)) | tr '\n' ' ')" in
    *55AAFF*) return 0 ;;
  esac
  return 1
}
e2e_wait_for 100 filled || e2e_fail "the match table did not fill; see $out/fit-hint-table.png"

# The Home column (after Fl 30 and Time 36) ends 212 pixels into the grid: its
# right edge in the header is dragged 60 pixels left.
e2e_drag $((px + 212)) $((py + 28)) -60 0
# The pointer rests on the first row's home name, now cut.
row=$((py + 39 + 8))
e2e_move $((px + 100)) "$row"
sleep 1
hints() { xdotool search --all --onlyvisible --pid "$client" 2>/dev/null | grep -vx "$window" || true; }
first=$(hints)
[ -n "$first" ] || e2e_fail "no hint window shows over the cut name"
[ "$(printf '%s\n' "$first" | wc -l)" = 1 ] || e2e_fail "several hint windows: $first"
for _ in $(seq 10); do
  sleep 0.2
  now=$(hints)
  [ "$now" = "$first" ] || e2e_fail "the hint window changed from $first to ${now:-none}"
done

# Resting costs next to nothing: the client's processor time over 3 s.
ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
before=$(ticks)
sleep 3
spent=$(($(ticks) - before))
hz=$(getconf CLK_TCK)
[ "$spent" -lt $((hz * 3 / 10)) ] || e2e_fail "the client used $spent of $((hz * 3)) ticks while the pointer rested"

# The hint shows its own picture: along its text line it differs from what is
# there once it has gone, and its padding row is one colour.
eval "$(xdotool getwindowgeometry --shell "$first" | sed 's/^/H/')"
points=()
padding=()
for ((x = HX + 3; x < HX + HWIDTH - 3; x += 2)); do
  points+=("$x" $((HY + HHEIGHT / 2)))
  padding+=("$x" $((HY + 2)))
done
shown=$("$bin/xshot" "$out/fit-hint-shown.png" "${points[@]}")
pad=$("$bin/xshot" "$out/fit-hint-padding.png" "${padding[@]}" | sort -u | wc -l)
[ "$pad" = 1 ] || e2e_fail "the hint's padding row shows $pad colours; see $out/fit-hint-shown.png"
e2e_move $((px + 100)) $((py + 250))
sleep 0.5
[ -z "$(hints)" ] || e2e_fail "the hint stayed after the pointer left the cell"
gone=$("$bin/xshot" "$out/fit-hint-gone.png" "${points[@]}")
differ=$(paste <(printf '%s\n' "$shown") <(printf '%s\n' "$gone") | awk '$1 != $2' | wc -l)
[ "$differ" -ge 10 ] || e2e_fail "the hint shows what lies beneath it ($differ points differ); see $out/fit-hint-shown.png"
echo "fit hint $first steady, $spent ticks in 3 s, $differ of $(printf '%s\n' "$shown" | wc -l) points its own"
