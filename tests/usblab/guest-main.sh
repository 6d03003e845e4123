#!/bin/bash
# Runs in the lab guest, chrooted into the host's root under the overlay:
# loads the USB modules (two dummy host controllers at full speed), runs the
# scenario and writes "pass" or "fail" to the results share.
set -u
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/root LANG=C.UTF-8
set -a
# shellcheck source=/dev/null
. /lab-results/env
set +a
export QUARN_RESULTS=/lab-results
echo fail >/lab-results/status
for module in $(cat /run/lab-modules/usb.list); do
  case "$module" in
    dummy_hcd) options="num=2 is_high_speed=0" ;;
    *) options="" ;;
  esac
  # shellcheck disable=SC2086
  busybox insmod "/run/lab-modules/$module.ko" $options || echo "guest: insmod $module failed"
done
mount -t configfs configfs /sys/kernel/config
cd /tmp
# A scenario that hangs fails after five minutes; the guest then powers off.
if timeout -k 5 300 bash "$QUARN_SOURCE/tests/usblab/scenarios/$QUARN_SCENARIO.sh"; then
  echo pass >/lab-results/status
fi
