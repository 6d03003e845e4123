#!/bin/bash
# On the host, after the gui scenario: the guest's capture replayed by the
# same quarnsoft. The capture holds no keystrokes, so the one write the
# keyboard change caused in the guest is the only difference allowed, and
# it must be that parameter write (command 4); any earlier difference fails.
set -u
results="$1"
build="$2"
capture="$results/gui.capture"
[ -s "$capture" ] || { echo "FAIL: no capture"; exit 1; }
last_ms=$(grep -o '^[0-9]*' "$capture" | tail -n 1)
QT_QPA_PLATFORM=offscreen timeout $((last_ms / 1000 + 5)) "$build/quarnsoft" --replay "$capture" \
  >"$results/replay.txt" 2>&1
difference=$(grep -i -A4 "differ" "$results/replay.txt" | head -n 5)
if [ -z "$difference" ]; then
  echo "== replay: no difference"
  exit 0
fi
echo "$difference"
if grep -qi "010204" <<<"$difference"; then
  echo "== replay: the first difference is the keyboard's parameter write, as expected"
  exit 0
fi
echo "FAIL: the replay differs before the keyboard's write"
exit 1
