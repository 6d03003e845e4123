#!/bin/bash
# On the host, after the gui scenario.
#
# 1. The frames the simulated sensor received in the guest (the gadget's
#    frames log) are the frames the program wrote (its capture), one for
#    one, in order, each with a valid checksum: nothing the real stack
#    carried was lost, doubled or damaged. Only a frame still on the serial
#    line when the programmer was pulled out may be missing.
# 2. The same session on the libusb stand-in, on this machine: the program
#    asks the sensor the same things in the same order up to the read-back
#    after the keyboard's change, and writes the same parameter frame.
#    Identity polls and requests asked again are left out of the order: they
#    follow the clock, and the guest's timers under software emulation run
#    late, so their number differs from run to run. Two requests of one tick
#    leave 20-30 ms apart there instead of at once, and the purge before the
#    second throws away the reply to the first if it has begun to arrive;
#    the program asks again later (the purge before every write is the
#    program's own, specified behaviour).
# 3. With QUARN_USBLAB_REPLAY=1, the guest's capture replayed here, for as
#    long as the capture lasts: its first difference is reported, not
#    judged. The replay runs the program's timers on time while the capture
#    holds those of a guest whose timers ran late, so the program decides
#    differently within seconds (an identity request where the guest sent a
#    read).
set -u
results="$1"
build="$2"
here="$(cd "$(dirname "$0")" && pwd)"
capture="$results/gui.capture"
frames="$results/frames-prog1.log"
[ -s "$capture" ] || { echo "FAIL: no capture"; exit 1; }

# The frames a capture wrote whole, one a line: the written bytes in hex.
written_frames() {
  sed -n 's/^[0-9]* Write handle=[0-9]* asked=\([0-9]*\) data=\([0-9A-Fa-f]*\) = FT_OK written=\1$/\2/p' "$1"
}
# The command byte of each (the third byte of a frame).
commands_of() { cut -c5-6 | tr 'A-F' 'a-f'; }

echo "== 1. the frames the sensor received against the frames the program wrote"
# The handle open when the programmer was pulled out: the first call that failed.
pulled_handle=$(grep -v '^[#q]' "$capture" | grep -v '= FT_OK' | head -n 1 |
  sed -n 's/.* handle=\([0-9]*\) .*/\1/p')
[ -n "$pulled_handle" ] || { echo "FAIL: no failed call in the capture: the unplug went unseen"; exit 1; }
received="$results/received-commands.txt"
awk '{ print tolower($2) }' "$frames" >"$received"
# A frame still crossing the serial line when the programmer loses its power
# never reaches the sensor, though the USB transfer that carried it was done:
# the last frames written on the handle that was open at the unplug may be
# missing, at most two (a tick's worth).
sent_with_lost_tail() {
  sed -n 's/^[0-9]* Write handle=\([0-9]*\) asked=\([0-9]*\) data=\([0-9A-Fa-f]*\) = FT_OK written=\2$/\1 \3/p' \
    "$capture" | awk -v pulled="$pulled_handle" -v lost="$1" '
      { handle[NR] = $1; command[NR] = tolower(substr($2, 5, 2)); if ($1 == pulled) last = NR }
      END { for (i = 1; i <= NR; ++i) if (!(handle[i] == pulled && i > last - lost)) print command[i] }'
}
matched=""
for lost in 0 1 2; do
  sent_with_lost_tail "$lost" >"$results/written-commands.txt"
  if diff -q "$results/written-commands.txt" "$received" >/dev/null; then
    matched="$lost"
    break
  fi
done
echo "written $(sent_with_lost_tail 0 | wc -l), received $(wc -l <"$received"), lost at the unplug: ${matched:-?}"
if [ -z "$matched" ]; then
  sent_with_lost_tail 0 | diff - "$received" | head -n 20
  echo "FAIL: the sensor did not receive what the program wrote"
  exit 1
fi
bad=$(awk '$NF != "ok"' "$frames" | wc -l)
[ "$bad" -eq 0 ] || { echo "FAIL: $bad frames arrived damaged"; exit 1; }

echo "== 2. the same session on the libusb stand-in"
standin_capture="$results/standin.capture"
cat >"$results/standin-inside.sh" <<INSIDE
set -u
openbox >/dev/null 2>&1 &
QUARN_USBSTAND_SCENE="QuarnProg:kernel" LD_LIBRARY_PATH="$build/usbstand" \
  "$build/quarnsoft" --driver libftdi --record "$standin_capture" 2>"$results/standin-stderr.txt" &
app=\$!
sensor_window() { xdotool search --onlyvisible --name '^Radar Zel\$' 2>/dev/null | head -n 1; }
window=""
for _ in \$(seq 1 300); do window=\$(sensor_window); [ -n "\$window" ] && break; sleep 0.1; done
[ -n "\$window" ] || { echo "FAIL: the sensor window did not open on the stand-in"; kill \$app; exit 1; }
xdotool windowactivate --sync "\$window"
sleep 1
xdotool key --clearmodifiers Down
sleep 4
xdotool windowactivate --sync "\$window" key --clearmodifiers alt+F4
for _ in \$(seq 1 100); do kill -0 \$app 2>/dev/null || break; sleep 0.1; done
kill \$app 2>/dev/null && { echo "FAIL: quarnsoft did not end on the stand-in"; exit 1; }
exit 0
INSIDE
QT_QPA_PLATFORM= xvfb-run -a -s "-screen 0 1280x1024x24" bash "$results/standin-inside.sh" || exit 1

# What the program asked, in order: identity polls (command 00) left out,
# a request the same as the one before it left out (a resend: the reply or
# the acknowledgement had not come in time), and each request once between
# parameter writes (command 04) (asked again after its reply was lost to the
# purge before a later write); up to the first read (02) after the first
# write. All of these follow the clock (see 2. above).
asked_in_order() {
  written_frames "$1" | awk '
    { command = tolower(substr($0, 5, 2)) }
    command == "00" || $0 == previous || ($0 in asked) { next }
    { print; previous = $0 }
    command == "04" { wrote = 1; delete asked }
    { asked[$0] = 1 }
    wrote && command == "02" { exit }'
}
asked_in_order "$capture" >"$results/asked-guest.txt"
asked_in_order "$standin_capture" >"$results/asked-standin.txt"
echo "guest:    $(tr '\n' ' ' <"$results/asked-guest.txt")"
echo "stand-in: $(tr '\n' ' ' <"$results/asked-standin.txt")"
grep -qi '^010204' "$results/asked-standin.txt" || { echo "FAIL: no parameter write on the stand-in"; exit 1; }
if ! diff -i "$results/asked-guest.txt" "$results/asked-standin.txt"; then
  echo "FAIL: the program asked the sensor other things on the real stack than on the stand-in"
  exit 1
fi

if [ "${QUARN_USBLAB_REPLAY:-0}" = 1 ]; then
  echo "== 3. the guest's capture replayed here (reported, not judged)"
  last_ms=$(grep -o '^[0-9]*' "$capture" | tail -n 1)
  QT_QPA_PLATFORM=offscreen timeout $((last_ms / 1000 + 5)) "$build/quarnsoft" --replay "$capture" \
    >"$results/replay.txt" 2>&1
  grep -i -m1 "differ" "$results/replay.txt" || echo "no difference"
fi
echo "== gui on the host: pass"
