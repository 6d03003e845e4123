#!/usr/bin/env bash
# The USB lab: boots Debian's own kernel under QEMU (software emulation, no
# network) on a busybox initramfs, with this machine's root as the guest's
# read-only root under a tmpfs overlay, and runs lab scenarios in the guest
# against the real kernel USB stack, ftdi_sio, usbfs, udev, libusb and
# libftdi1. The programmer on the far side is the simulator presented as an
# FT232R USB gadget (sim/gadget) on dummy_hcd.
#
#   tests/usblab/lab.sh BUILD_DIR SCENARIO...
#
# Each SCENARIO is a script in tests/usblab/scenarios/ (without .sh), run in a
# guest of its own; its output and files land in BUILD_DIR/tests/usblab/<name>.
# QUARN_USBLAB_JOBS guests run at once (default 2). Exit status 0 when every
# scenario passed, 1 otherwise.
#
# The kernel, the guest's modules and udev come from Debian's packages,
# fetched once per kernel version and cached outside the source tree in
# ${XDG_CACHE_HOME:-~/.cache}/quarnsoft/usblab-<kernel version>.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
shift

kernel_version() {
  # The version Debian's linux-image-amd64 points at today.
  apt-cache depends linux-image-amd64 2>/dev/null |
    sed -n 's/^ *Depends: linux-image-\([0-9].*-amd64\)$/\1/p' | head -n 1
}

# Modules loaded by the initramfs to reach the host, then those the guest's
# USB set-up loads, each after the modules it depends on.
boot_modules=(virtio_ring virtio virtio_pci_legacy_dev virtio_pci_modern_dev virtio_pci
  netfs fscache 9pnet 9pnet_virtio 9p overlay)
usb_modules=(usb-common usbcore udc-core configfs libcomposite usb_f_fs dummy_hcd
  usbserial ftdi_sio)

prepare_cache() {
  local cache="$1" version="$2"
  local staging="$cache.partial"
  rm -rf "$staging"
  mkdir -p "$staging/debs" "$staging/unpacked" "$staging/initramfs/bin" "$staging/initramfs/modules"
  (cd "$staging/debs" && apt-get download -q -o APT::Sandbox::User=root "linux-image-$version" udev >/dev/null)
  dpkg-deb -x "$staging"/debs/linux-image-*.deb "$staging/unpacked/kernel"
  cp "$staging/unpacked/kernel/boot/vmlinuz-$version" "$staging/vmlinuz"
  local module file
  for module in "${boot_modules[@]}" "${usb_modules[@]}"; do
    file="$(find "$staging/unpacked/kernel/lib/modules" -name "$module.ko" | head -n 1)"
    [ -n "$file" ] || { echo "usblab: module $module not in the kernel package" >&2; return 1; }
    cp "$file" "$staging/initramfs/modules/"
  done
  printf '%s\n' "${boot_modules[@]}" >"$staging/initramfs/modules/boot.list"
  printf '%s\n' "${usb_modules[@]}" >"$staging/initramfs/modules/usb.list"
  # udev for the guest only: unpacked here, never installed or started on
  # this machine.
  dpkg-deb -x "$staging"/debs/udev_*.deb "$staging/udev"
  cp /bin/busybox "$staging/initramfs/bin/busybox"
  cp "$here/init" "$staging/initramfs/init"
  chmod 755 "$staging/initramfs/init"
  (cd "$staging/initramfs" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) \
    >"$staging/initramfs.cpio.gz"
  rm -rf "$staging/debs" "$staging/unpacked" "$staging/initramfs"
  rm -rf "$cache"
  mv "$staging" "$cache"
}

version="$(kernel_version)"
[ -n "$version" ] || { echo "usblab: cannot resolve linux-image-amd64 (apt-get update?)" >&2; exit 1; }
cache="${XDG_CACHE_HOME:-$HOME/.cache}/quarnsoft/usblab-$version"
# The cache is rebuilt when the init script changes.
stamp="$(sha256sum "$here/init" | cut -c1-16)"
if [ ! -f "$cache/initramfs.cpio.gz" ] || [ "$(cat "$cache/stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "usblab: preparing kernel $version in $cache"
  prepare_cache "$cache" "$version"
  echo "$stamp" >"$cache/stamp"
fi

# One scenario in a guest of its own; its result line in <results>/summary.
run_scenario() {
  local scenario="$1"
  local results="$build/tests/usblab/$scenario"
  rm -rf "$results"
  mkdir -p "$results"
  cat >"$results/env" <<ENV
QUARN_SOURCE=$(cd "$here/../.." && pwd)
QUARN_BUILD=$build
QUARN_SCENARIO=$scenario
QUARN_UDEV_ROOT=$cache/udev
ENV
  local start status
  start=$(date +%s)
  # No network (-nic none); the host's root read-only, the results writable.
  timeout 420 nice qemu-system-x86_64 -accel tcg -cpu max -smp 2 -m 2048 -nic none \
    -display none -no-reboot -serial "file:$results/console.log" \
    -kernel "$cache/vmlinuz" -initrd "$cache/initramfs.cpio.gz" \
    -append "console=ttyS0 quiet panic=-1 rdinit=/init quarn.main=$here/guest-main.sh" \
    -virtfs "local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap" \
    -virtfs "local,path=$results,mount_tag=results,security_model=none,multidevs=remap" \
    || echo "usblab: qemu ended with $?" >>"$results/console.log"
  status="$(cat "$results/status" 2>/dev/null || echo "no result")"
  # A scenario's part on the host, after the guest: <name>.host.sh.
  if [ "$status" = pass ] && [ -f "$here/scenarios/$scenario.host.sh" ]; then
    bash "$here/scenarios/$scenario.host.sh" "$results" "$build" >"$results/host.log" 2>&1 ||
      status="fail (on the host: $(tail -n 1 "$results/host.log"))"
  fi
  local retried=""
  if [ -f "$results/retries.txt" ]; then
    retried=", run again after a lost reply: $(cut -d: -f1 "$results/retries.txt" | tr '\n' ' ')"
  fi
  echo "$status ($(($(date +%s) - start)) s$retried)" >"$results/summary"
}

# The guests spend much of their time waiting on the serial line, on the
# program's timers and on time-outs, so a few at once finish sooner than one
# after another: QUARN_USBLAB_JOBS of them (default 2).
jobs="${QUARN_USBLAB_JOBS:-2}"
lab_start=$(date +%s)
running=0
for scenario in "$@"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_scenario "$scenario" &
  running=$((running + 1))
done
wait

failed=0
for scenario in "$@"; do
  results="$build/tests/usblab/$scenario"
  summary="$(cat "$results/summary" 2>/dev/null || echo "no result")"
  echo "usblab: $scenario: $summary"
  if [[ "$summary" != pass* ]]; then
    failed=1
    tail -n 40 "$results/guest.log" 2>/dev/null || tail -n 40 "$results/console.log"
  fi
done
echo "usblab: all scenarios $(($(date +%s) - lab_start)) s"
exit "$failed"
