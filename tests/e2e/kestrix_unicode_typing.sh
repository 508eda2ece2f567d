#!/usr/bin/env bash
# The real client with SDL on a virtual X display under a window manager:
# xdotool types a login and a password with two-, three- and four-byte
# characters, LOGIN is clicked, and a scripted service on 127.0.0.1 records the
# login request. The percent-encoded fields on the wire must be exactly the
# UTF-8 bytes that were typed. Usage: kestrix_unicode_typing.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
bin=$E2E_BIN
out=$E2E_OUT

login='démo€日'
password='pä ss😀'
expected_login='d%C3%A9mo%E2%82%AC%E6%97%A5'
expected_password='p%C3%A4%20ss%F0%9F%98%80'

work=$E2E_WORK
requests="$work/requests.log"
e2e_start_display
e2e_start_wm

# The service serves the version file and refuses every login, writing the
# request target of each call to the log.
cat >"$work/service.py" <<'EOF'
import http.server, sys
log = open(sys.argv[1], "a", buffering=1)
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        log.write(self.path + "\n")
        body = b"Kestrix 3.6\r\n" if self.path.startswith("/refresh/") else b"Login Failed\r\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
EOF
python3 "$work/service.py" "$requests" >"$work/port" &
e2e_track $!
port=""
for _ in $(seq 100); do
  port=$(head -n 1 "$work/port" 2>/dev/null || true)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || e2e_fail "the scripted service did not start"
E2E_SERVICE_ADDRESS="127.0.0.1:$port"

# xdotool types a character the keyboard lacks by mapping it onto a spare key
# for a moment; on a loaded machine the client may read such a key after the
# mapping is gone and see no character at all. Each character is therefore
# typed on its own with time to settle, and a run that lost a character (never
# one that changed bytes) is tried again, up to three times.
type_slowly() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do
    xdotool type --delay 100 "${text:i:1}"
    sleep 0.3
  done
}

# caret_in X Y: the caret (black) shows at the start of an empty field, within
# four pixels of (X, Y); it blinks, so it is looked for until it shows. The
# field whose caret shows has the keyboard.
caret_in() {
  local points=() x
  for ((x = $1 - 4; x <= $1 + 4; x++)); do points+=("$x" "$2"); done
  "$bin/xshot" "$out/kestrix-unicode-caret.png" "${points[@]}" | grep -q '^000000$'
}

want="/login/kestrix.php?login=$expected_login&pass=$expected_password"
attempt() {
  : >"$requests"
  e2e_start_client
  # The page's origin on the screen: the frame's client area at (5, 30), the page area at (2, 20).
  local px=$((X + 7)) py=$((Y + 50))
  e2e_click $((px + 500)) $((py + 289))
  e2e_wait_for 100 caret_in $((px + 428)) $((py + 289)) ||
    e2e_fail "the login field shows no caret after a click on it; see $out/kestrix-unicode-caret.png"
  type_slowly "$login"
  # On a loaded machine the click may be handled well after it was made:
  # the password is typed once the password field has the keyboard.
  e2e_click $((px + 500)) $((py + 354))
  e2e_wait_for 100 caret_in $((px + 426)) $((py + 354)) ||
    e2e_fail "the password field shows no caret after a click on it; see $out/kestrix-unicode-caret.png"
  type_slowly "$password"
  sleep 0.5
  "$bin/xshot" "$out/kestrix-unicode-typed.png" "$X" "$Y" >/dev/null || true
  e2e_click $((px + 552)) $((py + 428))
  line=""
  for _ in $(seq 100); do
    line=$(grep '^/login/' "$requests" 2>/dev/null | head -n 1 || true)
    [ -n "$line" ] && break
    sleep 0.1
  done
  kill "$E2E_CLIENT_PID" 2>/dev/null || true
  e2e_reap "$E2E_CLIENT_PID" 100
  if [ -z "$line" ]; then
    echo "no login request reached the service; see $out/kestrix-unicode-typed.png" >&2
    exit 1
  fi
}

for try in 1 2 3; do
  attempt
  [ "$line" == "$want" ] && break
  # Only a lost character earns another try: the bytes that did arrive must be
  # exactly the typed ones, in order.
  echo "try $try sent $line" >&2
  sent_login=${line#*login=}
  sent_login=${sent_login%%&pass=*}
  sent_password=${line#*&pass=}
  lost_only=yes
  for pair in "$sent_login:$expected_login" "$sent_password:$expected_password"; do
    got=${pair%%:*}
    full=${pair#*:}
    # Every %XX group and plain character sent must appear in order in the expected field.
    rest=$full
    while [ -n "$got" ]; do
      if [ "${got:0:1}" = "%" ]; then unit=${got:0:3}; else unit=${got:0:1}; fi
      got=${got:${#unit}}
      case "$rest" in
        *"$unit"*) rest=${rest#*"$unit"} ;;
        *) lost_only=no ;;
      esac
    done
  done
  if [ "$lost_only" != yes ]; then break; fi
done
if [ "$line" != "$want" ]; then
  echo "the typed text arrived changed:" >&2
  echo "  sent     $line" >&2
  echo "  expected $want" >&2
  exit 1
fi
echo "kestrix: \"$login\" and \"$password\" typed under X arrived byte for byte: $line"
