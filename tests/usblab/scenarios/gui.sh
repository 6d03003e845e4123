#!/bin/bash
# The GUI on the real stack: quarnsoft --driver libftdi --record in Xvfb.
# The sensor window opens; a list changed by keyboard is written to the
# sensor and read back; the stream runs; the programmer pulled out closes the
# sensor window and plugged in again opens it anew. The capture is replayed
# on the host afterwards (gui.host.sh).
set -u
. "$(dirname "$0")/lib.sh"

gadget_start prog1 QS000001 dummy_udc.0
wait_for 5 ftdi_sio_holds QS000001 || fail "ftdi_sio did not take the programmer"
capture="$QUARN_RESULTS/gui.capture"
frames="$QUARN_RESULTS/frames-prog1.log"

cat >/tmp/gui-inside.sh <<INSIDE
set -u
openbox >/dev/null 2>&1 &
QT_LOGGING_RULES="quarn.*.debug=true" "$QUARN_BUILD/quarnsoft" --driver libftdi --record "$capture" 2>"$QUARN_RESULTS/gui-stderr.txt" &
app=\$!
. "$(dirname "$0")/lib.sh"
sensor_window() { xdotool search --onlyvisible --name '^Radar Zel\$' 2>/dev/null | head -n 1; }
window=""
for _ in \$(seq 1 300); do window=\$(sensor_window); [ -n "\$window" ] && break; sleep 0.1; done
[ -n "\$window" ] || fail "the sensor window did not open"
say "sensor window open"
xdotool windowactivate --sync "\$window"
sleep 1
writes_before=\$(grep -c ' 04 ' "$frames")
# The sensitivity list has the keyboard focus when the window opens.
xdotool key --clearmodifiers Down
wait_for 10 test "\$(grep -c ' 04 ' "$frames")" -gt "\$writes_before" || fail "no parameter write reached the sensor"
say "a parameter write reached the sensor"
write_line=\$(grep -n ' 04 ' "$frames" | tail -n 1 | cut -d: -f1)
wait_for 10 test "\$(tail -n +\$write_line "$frames" | grep -c ' 02 ')" -gt 0 || fail "no read-back after the write"
say "the parameters were read back"
samples=\$(grep -c '^[0-9]* 14 02 ok' "$frames")
[ "\$samples" -gt 0 ] || fail "the stream was never started"
sleep 4
say "pull the programmer out"
gadget_unplug prog1
wait_for 15 test -z "\$(sensor_window)" || {
  xdotool search --onlyvisible --name . getwindowname %@
  fail "the sensor window stayed open without the programmer"
}
say "sensor window closed"
sleep 2
gadget_plug prog1 dummy_udc.0
say "plug it in again"
window=""
for _ in \$(seq 1 300); do window=\$(sensor_window); [ -n "\$window" ] && break; sleep 0.1; done
[ -n "\$window" ] || fail "the sensor window did not open again"
say "sensor window open again"
sleep 2
# Closing the sensor window ends the program, which closes its capture.
xdotool windowactivate --sync "\$window" key --clearmodifiers alt+F4
for _ in \$(seq 1 100); do kill -0 \$app 2>/dev/null || break; sleep 0.1; done
kill \$app 2>/dev/null && fail "quarnsoft did not end when its window closed"
exit 0
INSIDE
xvfb-run -a -s "-screen 0 1280x1024x24" bash /tmp/gui-inside.sh || fail "the GUI run"
grep -q "Write handle=[0-9]* asked=[0-9]* data=010204" "$capture" || fail "no parameter write in the capture"
say "gui: pass"
