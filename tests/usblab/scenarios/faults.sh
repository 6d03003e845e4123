#!/bin/bash
# Faults through the real stack: the simulator's faults, set on the running
# gadget through its control pipe, met by quarnsoft-cli over libftdi1.
#   - no sensor behind the programmer, and a device of another type:
#     identify ends with status 3 and names which;
#   - dropped, corrupted and short replies, then noise on the line: set ends
#     verified or with one of its documented statuses, never hangs or
#     crashes, and a "verified" is true: a clean read afterwards shows the
#     value.
set -u
. "$(dirname "$0")/lib.sh"

gadget_start prog1 QS000001 dummy_udc.0 seed=20
wait_for 5 ftdi_sio_holds QS000001 || fail "ftdi_sio did not take the programmer"
gadget_log="$QUARN_RESULTS/gadget-prog1.log"

# A fault command, applied once the daemon has echoed it in its log.
fault() {
  local before
  before=$(grep -c "^quarn-usb-gadget: " "$gadget_log")
  gadget_fault prog1 "$1"
  applied() { [ "$(grep -c "^quarn-usb-gadget: " "$gadget_log")" -gt "$before" ]; }
  wait_for 5 applied || fail "the gadget did not take $1"
  grep "^quarn-usb-gadget: " "$gadget_log" | tail -n 1 | grep -qx "quarn-usb-gadget: $1" ||
    fail "the gadget refused $1: $(tail -n 1 "$gadget_log")"
}

# cli NAME EXPECTED_STATUSES ARGS...: one command with a time-out of
# $cli_timeout seconds, and a bound well past it so that a hang shows as
# status 124; the status must be one of EXPECTED_STATUSES (space-separated).
# Output in NAME.txt and NAME.err.
cli_status=0
cli_timeout=30
cli() {
  local name="$1" expected="$2"
  shift 2
  say "quarnsoft-cli $* (expected: $expected)"
  local start_ns
  start_ns=$(date +%s%N)
  timeout -k 5 $((cli_timeout + 30)) "$cli" --driver libftdi --timeout "$cli_timeout" "$@" \
    >"$name.txt" 2>"$name.err"
  cli_status=$?
  local ms=$((($(date +%s%N) - start_ns) / 1000000))
  cat "$name.txt" "$name.err"
  echo "$name: status $cli_status after $ms ms" | tee -a "$QUARN_RESULTS/statuses.txt"
  if [ "$cli_status" -eq 124 ] || [ "$cli_status" -eq 137 ]; then
    fail "$name hung"
  fi
  [ "$cli_status" -lt 128 ] || fail "$name ended by a signal ($cli_status)"
  [[ " $expected " == *" $cli_status "* ]] || fail "$name ended with $cli_status, not one of $expected"
  wait_for 2 ftdi_sio_holds QS000001 || fail "ftdi_sio does not hold the programmer after $name"
}

# A set under faults: verified, or a documented failure that says why.
#   3 the sensor stopped answering / another answers, 4 not acknowledged or
#   other values read back, 5 time-out.
set_under_faults() {
  local name="$1" setting="$2" key value
  key="${setting%%=*}"
  value="${setting#*=}"
  cli "$name" "0 3 4 5" set "$setting"
  if [ "$cli_status" -eq 0 ]; then
    grep -q "^verified" "$name.txt" || fail "$name ended 0 without verified"
    grep -qx "$key: $value" "$name.txt" || fail "$name ended 0 without $key: $value"
  else
    [ -s "$name.err" ] || fail "$name failed ($cli_status) without saying why"
  fi
}

# What a clean read says of a parameter, once the faults are off.
read_back() {
  cli "$1" 0 read
  grep -qx "$2" "$1.txt" || fail "$1: the sensor does not hold $2"
}

cli identify 0 identify
grep -q "type: 0x0101" identify.txt || fail "identify names no Zel sensor"

# Without a sensor identify asks until its time-out, then says so (3).
fault detach
cli_timeout=3
cli identify-detached 3 identify
cli_timeout=30
grep -q "no Zel sensor answers" identify-detached.err || fail "identify-detached: no reason given"
fault reattach
cli identify-reattached 0 identify

fault other=0202
cli identify-other 3 identify
grep -q "not a Zel sensor (type 0x0202)" identify-other.err || fail "identify-other: the type not named"
fault sensor

fault drop=0.25
fault corrupt=0.25
fault short=0.1
# A single missed identity answer stops a write (another sensor could have
# been plugged in its place): under this much loss 3 is the likely end.
set_under_faults set-lossy sensitivity=8
fault drop=0
fault corrupt=0
fault short=0
[ "$cli_status" -eq 0 ] && read_back read-after-lossy "sensitivity: 8"

fault flood=100
fault noise=55aa0102ff00fe
set_under_faults set-noise relay_on_time_s=3.5
fault flood=0
[ "$cli_status" -eq 0 ] && read_back read-after-noise "relay_on_time_s: 3.5"

# The sensor's own log: the writes reached it through the faults.
grep -c '^[0-9]* 04 ' "$QUARN_RESULTS/frames-prog1.log" | sed 's/^/parameter writes received: /'
cat "$QUARN_RESULTS/statuses.txt"
say "faults: pass"
