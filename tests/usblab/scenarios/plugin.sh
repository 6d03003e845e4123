#!/bin/bash
# Plug-in: ftdi_sio takes the programmer and /dev/ttyUSB0 appears; each
# quarnsoft-cli command over libftdi1 succeeds and is verified, and after
# each ftdi_sio holds the programmer again. Pulled out during watch, the
# command ends within 2 s with status 2; plugged in again, it is found again.
# Two programmers with the same description are refused.
set -u
. "$(dirname "$0")/lib.sh"

gadget_start prog1 QS000001 dummy_udc.0
wait_for 5 ftdi_sio_holds QS000001 || fail "ftdi_sio did not take the programmer"
[ -c /dev/ttyUSB0 ] || fail "no /dev/ttyUSB0"
lsusb -v -d 0403:6001 >"$QUARN_RESULTS/lsusb.txt" 2>&1
lsusb -d 0403:6001
grep -E 'bcdDevice|iManufacturer|iProduct|iSerial|bEndpointAddress|wMaxPacketSize' \
  "$QUARN_RESULTS/lsusb.txt"
dmesg | grep -i ftdi

# Runs a command (its output also in <command>.txt), then checks that
# ftdi_sio has the programmer back.
#
# A write that ends with 3, "the sensor stopped answering", is run once more
# and recorded in retries.txt (the lab prints it beside the result): under
# software emulation with other guests and builds on the same cores, the
# round trip can exceed the program's 100 ms resend, and the purge before
# each send then throws away an identity reply still on its way; a single
# missed identity stops a write. The frames log of the first try stays.
run_cli() {
  say "quarnsoft-cli $*"
  local status
  "$cli" --driver libftdi "$@" >"$1.txt" 2>"$1.err"
  status=$?
  cat "$1.err" >&2
  if [ "$status" -eq 3 ] && grep -q "stopped answering" "$1.err"; then
    echo "$1: ended with 3 ($(head -n 1 "$1.err")); run again" | tee -a "$QUARN_RESULTS/retries.txt"
    cp "$QUARN_RESULTS/frames-prog1.log" "$QUARN_RESULTS/frames-before-retry-of-$1.log"
    wait_for 2 ftdi_sio_holds QS000001
    "$cli" --driver libftdi "$@" >"$1.txt" 2>"$1.err"
    status=$?
    cat "$1.err" >&2
  fi
  [ "$status" -eq 0 ] || fail "quarnsoft-cli $* ended with $status"
  cat "$1.txt"
  wait_for 2 ftdi_sio_holds QS000001 || fail "ftdi_sio does not hold the programmer after $1"
  [ -c /dev/ttyUSB0 ] || fail "/dev/ttyUSB0 not back after $1"
}

run_cli identify
grep -q "type: 0x0101" identify.txt || fail "identify names no Zel sensor"
run_cli read
# set and apply read the values back and end 0 only when the sensor reports
# them ("verified"); the sensor's own frames log shows the writes.
run_cli set sensitivity=7 relay_on_time_s=2.5
grep -q "^verified" set.txt || fail "set not verified"
cat >apply.json <<'FILE'
{
  "format": "quarnsoft-parameters",
  "version": 1,
  "saved": "2026-12-07T15:30:00+01:00",
  "device": {"type": "0x0101", "serial": "A123456789", "hardware": "0x0102", "firmware": "0x0200"},
  "parameters": {
    "sensitivity": 3,
    "relay_on_time_s": 1.5,
    "reaction_speed": "fast",
    "mains_filter": "60Hz",
    "high_traffic": true,
    "installation_height_m": 3.50
  }
}
FILE
run_cli apply apply.json
grep -q "^verified" apply.txt || fail "apply not verified"
[ "$(grep -c '^[0-9]* 04 ' "$QUARN_RESULTS/frames-prog1.log")" -ge 2 ] ||
  fail "the sensor received no parameter writes"
say "plug-in: pass"

# Unplug during watch: the reads fail, the link stays closed for two receive
# ticks, and the command ends at once with status 2 and says why. The lab
# allows 2 s from the unbind to the process's end (polled every 0.1 s).
say "quarnsoft-cli watch, then the programmer pulled out"
"$cli" --driver libftdi watch >watch.csv 2>watch.err &
watch_pid=$!
watch_has_samples() { [ "$(wc -l <watch.csv)" -ge 5 ]; }
wait_for 30 watch_has_samples || fail "watch shows no samples"
gadget_unplug prog1
pulled_ns=$(date +%s%N)
watch_ended() { ! kill -0 "$watch_pid"; }
wait_for 10 watch_ended || fail "watch still runs 10 s after the programmer was pulled out"
ended_ms=$((($(date +%s%N) - pulled_ns) / 1000000))
wait "$watch_pid"
watch_status=$?
cat watch.err
say "watch ended with status $watch_status, $ended_ms ms after the programmer was pulled out"
echo "$ended_ms" >"$QUARN_RESULTS/watch-end-ms.txt"
[ "$watch_status" -eq 2 ] || fail "watch ended with $watch_status, not 2"
grep -q "the programmer was unplugged" watch.err || fail "watch did not say the programmer was unplugged"
[ "$ended_ms" -le 2000 ] || fail "watch ended $ended_ms ms after the unplug, not within 2 s"

# Plugged in again: ftdi_sio takes it back and the next command finds it.
gadget_plug prog1 dummy_udc.0
wait_for 5 ftdi_sio_holds QS000001 || fail "ftdi_sio did not take the programmer back"
run_cli identify
grep -q "type: 0x0101" identify.txt || fail "identify after the replug names no Zel sensor"

# Two programmers: the second on the second controller, the same description.
gadget_start prog2 QS000002 dummy_udc.1
wait_for 5 ftdi_sio_holds QS000001 || fail "the first programmer is not back"
wait_for 5 ftdi_sio_holds QS000002 || fail "ftdi_sio did not take the second programmer"
say "two programmers: quarnsoft-cli identify"
"$cli" --driver libftdi --timeout 10 identify >two.txt 2>two.err
two_status=$?
cat two.txt two.err
[ "$two_status" -eq 2 ] || fail "identify with two programmers ended with $two_status, not 2"
say "two programmers refused"
