#!/bin/bash
# The GUI on the real stack: quarnsoft --driver libftdi --record in Xvfb.
# The sensor window opens; a list changed by keyboard is written to the
# sensor and read back; the stream runs; the programmer pulled out closes the
# sensor window and plugged in again opens it anew. On the host afterwards
# (gui.host.sh) the capture is held against the frames the sensor received
# and against the same session on the libusb stand-in.
set -u
. "$(dirname "$0")/lib.sh"

# libusb in a long-lived process learns of a programmer plugged in again
# from udev's events, as on any desktop.
udev_start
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
sensor_window_closed() { [ -z "\$(sensor_window)" ]; }
# Frames of a command the sensor received from a line of its log on.
frames_from() { tail -n +"\$1" "$frames" | grep -c "^[0-9]* \$2 "; }
window=""
for _ in \$(seq 1 300); do window=\$(sensor_window); [ -n "\$window" ] && break; sleep 0.1; done
[ -n "\$window" ] || fail "the sensor window did not open"
say "sensor window open"
xdotool windowactivate --sync "\$window"
sleep 1
from=\$((\$(wc -l <"$frames") + 1))
# The sensitivity list has the keyboard focus when the window opens.
xdotool key --clearmodifiers Down
wait_for 10 frames_from \$from 04 || fail "no parameter write reached the sensor"
say "a parameter write reached the sensor"
write_line=\$(grep -n '^[0-9]* 04 ' "$frames" | tail -n 1 | cut -d: -f1)
wait_for 10 frames_from \$write_line 02 || fail "no read-back after the write"
say "the parameters were read back"
samples=\$(grep -c '^[0-9]* 14 02 ok' "$frames")
[ "\$samples" -gt 0 ] || fail "the stream was never started"
sleep 4
say "pull the programmer out"
gadget_unplug prog1
wait_for 15 sensor_window_closed || {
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
