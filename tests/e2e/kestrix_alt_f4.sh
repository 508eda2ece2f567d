#!/usr/bin/env bash
# Ten runs of the client, each closed with Alt+F4 pressed as a person presses
# it: every run ends within 10 s with status 0 and reports no X error.
# Usage: kestrix_alt_f4.sh BIN_DIR OUT_DIR
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_display
e2e_start_wm
e2e_start_service

for run in $(seq 10); do
  e2e_start_client
  e2e_key alt+F4
  e2e_reap "$E2E_CLIENT_PID" 100
  if [ "$E2E_STATUS" != 0 ] || grep -q 'X Error' "$E2E_CLIENT_LOG"; then
    cp "$E2E_CLIENT_LOG" "$E2E_OUT/alt-f4-client.log"
    e2e_fail "run $run ended with status $E2E_STATUS: $(grep -v '^ *#' "$E2E_CLIENT_LOG" | head -n 8)"
  fi
done
echo "kestrix: ten runs closed by Alt+F4, each with status 0"
