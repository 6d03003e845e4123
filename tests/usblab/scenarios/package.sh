#!/bin/bash
# The installed package: the .deb installed into the guest's overlay with
# udevd running; the user at the seat opens the programmer through the
# package's udev rule (a uaccess ACL on the node). Without the rule the same
# user is refused, and quarnsoft --diagnose names the problem and its fix and
# ends non-zero, and the GUI advises the same problem and fix.
set -u
. "$(dirname "$0")/lib.sh"

deb="$(ls "$QUARN_SOURCE"/build/package/quarnsoft_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "no package in build/package (cpack --preset package)"
say "udevd"
udev_start
seat_user_start
# The manual page index is rebuilt by man-db on every install; a guest
# without it installs in seconds instead of minutes.
rm -f /var/lib/man-db/auto-update
say "dpkg -i $(basename "$deb")"
dpkg -i "$deb" >dpkg.log 2>&1 || { cat dpkg.log; fail "dpkg -i"; }
[ -f /usr/lib/udev/rules.d/60-quarnprog.rules ] || fail "the package has no udev rule"
udevadm control --reload

plug_and_settle() {
  gadget_plug prog1 dummy_udc.0
  wait_for 5 programmer_node QS000001 >/dev/null || fail "the programmer did not appear"
  udevadm settle -t 10
}

gadget_start prog1 QS000001 dummy_udc.0
wait_for 5 programmer_node QS000001 >/dev/null || fail "the programmer did not appear"
udevadm settle -t 10
node="$(programmer_node QS000001)"
say "with the rule: getfacl $node"
getfacl -p "$node" | tee "$QUARN_RESULTS/getfacl-with-rule.txt"
grep -q "^user:$seat_user:rw-" "$QUARN_RESULTS/getfacl-with-rule.txt" || fail "no uaccess ACL for $seat_user"
say "with the rule: quarnsoft --diagnose as $seat_user"
as_seat_user env QT_QPA_PLATFORM=offscreen /usr/bin/quarnsoft --diagnose \
  >"$QUARN_RESULTS/diagnose-with-rule.txt" 2>&1
status=$?
cat "$QUARN_RESULTS/diagnose-with-rule.txt"
[ "$status" -eq 0 ] || fail "--diagnose ended with $status with the rule"
say "with the rule: quarnsoft-cli identify as $seat_user"
as_seat_user /usr/bin/quarnsoft-cli --driver libftdi identify || fail "identify as $seat_user"
wait_for 2 ftdi_sio_holds QS000001 || fail "ftdi_sio not back after identify"

say "without the rule"
rm /usr/lib/udev/rules.d/60-quarnprog.rules
udevadm control --reload
gadget_unplug prog1
sleep 0.5
plug_and_settle
node="$(programmer_node QS000001)"
getfacl -p "$node" | tee "$QUARN_RESULTS/getfacl-without-rule.txt"
grep -q "^user:$seat_user:" "$QUARN_RESULTS/getfacl-without-rule.txt" && fail "ACL without the rule"
as_seat_user /usr/bin/quarnsoft-cli --driver libftdi identify
status=$?
[ "$status" -ne 0 ] || fail "identify succeeded without the rule"
say "without the rule: quarnsoft --diagnose as $seat_user"
as_seat_user env QT_QPA_PLATFORM=offscreen /usr/bin/quarnsoft --diagnose \
  >"$QUARN_RESULTS/diagnose-without-rule.txt" 2>&1
status=$?
cat "$QUARN_RESULTS/diagnose-without-rule.txt"
[ "$status" -ne 0 ] || fail "--diagnose ended with 0 without the rule"
grep -q "may not open the programmer" "$QUARN_RESULTS/diagnose-without-rule.txt" ||
  fail "--diagnose names no permission problem"
grep -q "60-quarnprog.rules" "$QUARN_RESULTS/diagnose-without-rule.txt" || fail "--diagnose names no fix"

# The GUI's advice beside the programmer status: the start window's advisor
# is wrapped by one that prints each new piece of advice on standard error
# ("quarnsoft: PROBLEM Fix: FIX") from the same call that sets the tooltip
# (PROBLEM, a line break, "Fix: FIX"). It must be --diagnose's first problem
# and its fix, word for word.
say "without the rule: the GUI's advice as $seat_user"
as_seat_user env QT_QPA_PLATFORM=offscreen /usr/bin/quarnsoft --driver libftdi \
  >/dev/null 2>"$QUARN_RESULTS/gui-advice.txt" &
gui_pid=$!
gui_advised() { grep -q "^quarnsoft: .* Fix: " "$QUARN_RESULTS/gui-advice.txt"; }
wait_for 60 gui_advised
advised=$?
# runuser's child is the program itself (env executes it in its place).
pkill -TERM -P "$gui_pid"
wait "$gui_pid" 2>/dev/null
cat "$QUARN_RESULTS/gui-advice.txt"
[ "$advised" -eq 0 ] || fail "the GUI gave no advice within 60 s"
gui_line=$(grep -m1 "^quarnsoft: .* Fix: " "$QUARN_RESULTS/gui-advice.txt")
diagnose_problem=$(sed -n 's/^  1\. //p' "$QUARN_RESULTS/diagnose-without-rule.txt")
diagnose_fix=$(sed -n '/^  1\. /{n;s/^ *Fix: //p}' "$QUARN_RESULTS/diagnose-without-rule.txt")
[ "$gui_line" = "quarnsoft: $diagnose_problem Fix: $diagnose_fix" ] ||
  fail "the GUI's advice differs from --diagnose: '$gui_line' against '$diagnose_problem' / '$diagnose_fix'"
say "the GUI's advice is --diagnose's problem and fix"
dpkg -r quarnsoft >/dev/null 2>&1 || fail "dpkg -r"
say "package: pass"
