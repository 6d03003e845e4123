# Shared by the lab scenarios (sourced in the guest): the simulated
# programmer as a USB gadget, plugged into a dummy host controller, and the
# checks the scenarios make. Results go to $QUARN_RESULTS.

gadget_root=/sys/kernel/config/usb_gadget
gadget_bin="$QUARN_BUILD/gadget/quarn-usb-gadget"
cli="$QUARN_BUILD/quarnsoft-cli"

say() { echo "== [${SECONDS}s] $*"; }
fail() {
  echo "FAIL: $*"
  exit 1
}

# Waits up to SECONDS (tenths allowed) for a command to succeed.
wait_for() {
  local seconds="$1"
  shift
  local tries
  tries=$(awk "BEGIN { print int($seconds * 10) }")
  while [ "$tries" -gt 0 ]; do
    "$@" 2>/dev/null && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# gadget_start NAME SERIAL UDC [FAULT_COMMAND...]: an FT232R with the
# programmer's description, its daemon (frames log and control pipe in the
# results), plugged into UDC.
gadget_start() {
  local name="$1" serial="$2" udc="$3"
  shift 3
  local g="$gadget_root/$name"
  mkdir "$g"
  echo 0x0403 >"$g/idVendor"
  echo 0x6001 >"$g/idProduct"
  echo 0x0600 >"$g/bcdDevice"
  echo 0x0200 >"$g/bcdUSB"
  mkdir "$g/strings/0x409"
  echo FTDI >"$g/strings/0x409/manufacturer"
  echo QuarnProg >"$g/strings/0x409/product"
  echo "$serial" >"$g/strings/0x409/serialnumber"
  mkdir "$g/configs/c.1"
  echo 90 >"$g/configs/c.1/MaxPower"
  echo 0xA0 >"$g/configs/c.1/bmAttributes"
  mkdir "$g/functions/ffs.$name"
  ln -s "$g/functions/ffs.$name" "$g/configs/c.1/"
  mkdir -p "/run/ffs-$name"
  mount -t functionfs "$name" "/run/ffs-$name"
  mkfifo "/run/gadget-$name.control"
  "$gadget_bin" "/run/ffs-$name" --frames "$QUARN_RESULTS/frames-$name.log" \
    --control "/run/gadget-$name.control" "$@" >"$QUARN_RESULTS/gadget-$name.log" 2>&1 &
  wait_for 5 test -e "/run/ffs-$name/ep2" || fail "gadget $name: no endpoints"
  # Keeps the control pipe open, so the daemon never reads its end.
  exec {control_fd}<>"/run/gadget-$name.control"
  gadget_plug "$name" "$udc"
}

gadget_plug() { echo "$2" >"$gadget_root/$1/UDC"; }
gadget_unplug() { echo "" >"$gadget_root/$1/UDC"; }
# A fault command (sim/gadget/FaultCommand.h) to the running daemon.
gadget_fault() { echo "$2" >"/run/gadget-$1.control"; }

# The USB interface of the programmer with that serial in sysfs.
programmer_interface() {
  local device
  for device in /sys/bus/usb/devices/*; do
    if [ "$(cat "$device/serial" 2>/dev/null)" = "$1" ]; then
      echo "$device/$(basename "$device"):1.0"
      return 0
    fi
  done
  return 1
}

# True while ftdi_sio holds the programmer with that serial and its tty exists.
ftdi_sio_holds() {
  local interface
  interface="$(programmer_interface "$1")" || return 1
  [ "$(basename "$(readlink "$interface/driver")")" = ftdi_sio ] || return 1
  local tty
  tty="$(ls "$interface" | grep -m1 '^ttyUSB')" || return 1
  [ -c "/dev/$tty" ]
}

# udev in the guest only: Debian's udev, unpacked by the lab, copied into the
# overlay and started; udevadm and udevd refuse to act in a chroot unless told.
export SYSTEMD_IGNORE_CHROOT=1
udev_start() {
  # /bin and /lib are links into /usr here: keep them.
  tar -C "$QUARN_UDEV_ROOT" -cf - . | tar -C / -xf - --keep-directory-symlink
  /lib/systemd/systemd-udevd --daemon || fail "systemd-udevd did not start"
}

# A technician at the seat: an ordinary user, and the seat file that logind
# would write, naming that user as the active one, so that udev's uaccess
# gives that user the programmer's device node.
seat_user=tech
seat_user_start() {
  useradd -m "$seat_user" || fail "useradd"
  mkdir -p /run/systemd/seats
  printf 'IS_SEAT0=1\nCAN_MULTI_SESSION=1\nACTIVE=c1\nACTIVE_UID=%s\n' \
    "$(id -u "$seat_user")" >/run/systemd/seats/seat0
}
as_seat_user() { runuser -u "$seat_user" -- env HOME="/home/$seat_user" "$@"; }

# The usbfs node of the programmer with that serial.
programmer_node() {
  local device
  for device in /sys/bus/usb/devices/*; do
    if [ "$(cat "$device/serial" 2>/dev/null)" = "$1" ]; then
      printf '/dev/bus/usb/%03d/%03d\n' "$(cat "$device/busnum")" "$(cat "$device/devnum")"
      return 0
    fi
  done
  return 1
}
