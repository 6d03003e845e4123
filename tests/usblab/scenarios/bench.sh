#!/bin/bash
# The exchange latency benchmark (bench/usblab) on the real stack, with the
# programmer's reply delay the stand-in's own (20 ms), so that the two figures
# differ by what the line, the chip and the USB stack add. Not in the test
# command: tests/usblab/lab.sh build/release bench.
set -u
. "$(dirname "$0")/lib.sh"
gadget_start prog1 QS000001 dummy_udc.0 delay=20
wait_for 5 ftdi_sio_holds QS000001 || fail "ftdi_sio did not take the programmer"
"$QUARN_BUILD/bench/usblab/bench_exchange_latency" 1000 | tee "$QUARN_RESULTS/latency.txt"
