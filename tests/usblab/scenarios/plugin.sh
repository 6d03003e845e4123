#!/bin/bash
# Plug-in: ftdi_sio takes the programmer and /dev/ttyUSB0 appears; each
# quarnsoft-cli command over libftdi1 succeeds and is verified, and after
# each ftdi_sio holds the programmer again.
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

run_cli() {
  say "quarnsoft-cli $*"
  "$cli" --driver libftdi "$@" || fail "quarnsoft-cli $* ended with $?"
  wait_for 2 ftdi_sio_holds QS000001 || fail "ftdi_sio does not hold the programmer after $1"
  [ -c /dev/ttyUSB0 ] || fail "/dev/ttyUSB0 not back after $1"
}

run_cli identify
run_cli read
run_cli set sensitivity=7 relay_on_time_s=2.5
"$cli" --driver libftdi --json read >read-after-set.json || fail "read after set"
grep -q '"sensitivity": *7' read-after-set.json || fail "sensitivity 7 not read back"
run_cli save saved.json
sed -e 's/"sensitivity": *7/"sensitivity": 3/' saved.json >apply.json
run_cli apply apply.json
"$cli" --driver libftdi --json read >read-after-apply.json || fail "read after apply"
grep -q '"sensitivity": *3' read-after-apply.json || fail "sensitivity 3 not read back"
cp saved.json apply.json read-after-*.json "$QUARN_RESULTS/"
say "plug-in: pass"
