#!/usr/bin/env bash
# quarnsoft against a bare Qt window built with the same Qt, on a virtual X
# display; the Windows build under Wine, any other natively:
#   - launch to first paint: in the process (from main() to the first paint
#     event) and from outside (from the launch to the exit right after that
#     paint, which for the Windows build includes Wine starting the process);
#   - peak memory at the first paint, as the process reports it;
#   - quarnsoft only: how late the conversation's first identity cycle comes
#     after the sensor window opens, against the timer tick, and the longest
#     event-loop stall meanwhile, with the peak memory then.
# Medians over the runs; every run's figure is printed too.
#
# Usage: bench/gui/startup_bench.sh BUILD_DIR [runs]     (default: 5 runs)
# BUILD_DIR holds quarn_gui_bench and quarn_bare_qt_window (.exe for the
# windows preset, which runs them from a Wine prefix of its own there).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}

if [[ -z ${QUARN_BENCH_INSIDE_X:-} ]]; then
  export QUARN_BENCH_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$build" "$runs"
fi

run=()
suffix=
if [[ -f $build/quarn_gui_bench.exe ]]; then
  run=(wine)
  suffix=.exe
  export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix} WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # The windows platform plugin draws on the X display through Wine.
  unset QT_QPA_PLATFORM
  # A running wineserver keeps the prefix warm, as on a machine already
  # booted: the first run would otherwise pay for creating the prefix.
  wineboot -i >/dev/null 2>&1
  wineserver -p 30
  trap 'wineserver -k 2>/dev/null || true' EXIT
else
  export QT_QPA_PLATFORM=xcb
  runtime_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime_dir
  trap 'rm -rf "$runtime_dir"' EXIT
fi
gui_bench=$build/quarn_gui_bench$suffix
bare=$build/quarn_bare_qt_window$suffix

median() { sort -g | awk '{v[NR] = $1} END {m = int((NR + 1) / 2); print v[m]}'; }
now_ms() { date +%s%3N; }
# The n-th number on a line (counting from 1).
number() { grep -oE '[0-9]+(\.[0-9]+)?' <<<"$2" | sed -n "$1p"; }

# first_paint LABEL EXECUTABLE: the start-up figures of one executable.
first_paint() {
  local label=$1 exe=$2 inside=() outside=() peak=() line start end
  for ((i = 0; i < runs; i++)); do
    start=$(now_ms)
    line=$("${run[@]}" "$exe" --first-paint 2>/dev/null | tr -d '\r' | grep "first window shown")
    end=$(now_ms)
    inside+=("$(number 1 "$line")")
    peak+=("$(number 2 "$line")")
    outside+=("$((end - start))")
  done
  echo "$label, $runs runs"
  echo "  first paint (in-process)          median $(printf '%s\n' "${inside[@]}" | median) ms  (${inside[*]})"
  echo "  launch to exit after first paint  median $(printf '%s\n' "${outside[@]}" | median) ms  (${outside[*]})"
  echo "  peak memory at first paint        median $(printf '%s\n' "${peak[@]}" | median) MB  (${peak[*]})"
}

echo "build: $build${run:+ (under ${run[*]})}"
echo
first_paint "bare Qt window" "$bare"
echo
first_paint "quarnsoft, start window" "$gui_bench"
echo

late=() stall=() peak=() tick=
for ((i = 0; i < runs; i++)); do
  line=$("${run[@]}" "$gui_bench" --identity-lateness 2>/dev/null | tr -d '\r' |
    grep "first identity cycle")
  # first identity cycle A ms after ... (due after B ms: C ms late; timer
  # tick D ms); longest event-loop stall meanwhile E ms; peak memory F MB
  late+=("$(sed -E 's/.*: (-?[0-9]+) ms late.*/\1/' <<<"$line")")
  tick=$(sed -E 's/.*timer tick ([0-9]+) ms.*/\1/' <<<"$line")
  stall+=("$(sed -E 's/.*meanwhile ([0-9]+) ms.*/\1/' <<<"$line")")
  peak+=("$(sed -E 's/.*peak memory ([0-9.]+) MB.*/\1/' <<<"$line")")
done
echo "quarnsoft, sensor window on the simulated sensor, $runs runs (timer tick $tick ms)"
echo "  first identity cycle late by      median $(printf '%s\n' "${late[@]}" | median) ms  (${late[*]})"
echo "  longest event-loop stall          median $(printf '%s\n' "${stall[@]}" | median) ms  (${stall[*]})"
echo "  peak memory then                  median $(printf '%s\n' "${peak[@]}" | median) MB  (${peak[*]})"
