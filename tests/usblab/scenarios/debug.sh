#!/bin/bash
set -u
. "$(dirname "$0")/lib.sh"
gadget_start prog1 QS000001 dummy_udc.0
wait_for 5 ftdi_sio_holds QS000001 || fail "ftdi_sio did not take the programmer"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="quarn.*.debug=true" timeout 12 "$QUARN_BUILD/quarnsoft" --driver libftdi --record "$QUARN_RESULTS/gui.capture" > "$QUARN_RESULTS/gui.log" 2>&1
true
