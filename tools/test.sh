#!/usr/bin/env bash
# Builds QuarnSoft and runs every test: the normal build, then the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# Windows build of the command-line tool and the toolkit-free tests
# (MinGW-w64, run under Wine), then a one-minute run of each fuzz target,
# then the Debian package: built, checked, installed, run and removed again,
# then the USB lab: the program on a real Linux USB stack in a QEMU guest,
# against the simulator presented as an FT232R USB gadget.
# With QUARN_WITH_WINDOWS_GUI=1 also the Windows GUI: Qt for Windows built
# once into a cache by tools/build-qt-windows.sh, the GUI, the command-line
# tool and all their tests cross-built and run under Wine, the portable ZIP
# and the installer, the end-to-end run and the installer test under Wine.
# Each stage's time is printed when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
QUARN_WITH_WINDOWS=1 QUARN_WITH_USBLAB=1 bash tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen

# Runs a stage and prints how long it took.
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== stage '$name': $((SECONDS - start)) s"
}
build_and_test() {
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --preset "$1"
}

for preset in debug asan; do
  stage "$preset" build_and_test "$preset"
done
# Windows: cross-built, the tests and quarnsoft-cli.exe run under Wine.
stage "windows-cli" build_and_test windows-cli
if [[ ${QUARN_WITH_WINDOWS_GUI:-0} == 1 ]]; then
  # Qt for Windows (20 minutes or more on two cores the first time, nothing
  # afterwards), then the build, its tests and the packages under Wine.
  stage "qt for windows" bash tools/build-qt-windows.sh
  windows_packages() {
    (cd build/windows && cpack -C Release >/dev/null)
    ls -l build/windows/QuarnSoft-*-win64.zip build/windows/QuarnSoft-*-win64.exe
  }
  # The tests choose their own Qt platform there (Qt for Windows has no
  # offscreen one).
  stage "windows" env -u QT_QPA_PLATFORM bash -c "$(declare -f build_and_test); build_and_test windows"
  stage "windows packages" windows_packages
  # The GUI end to end under Wine and Xvfb, and the installer installed, run
  # and removed again.
  stage "windows end to end" bash tests/e2e/wine_gui_e2e.sh build/windows build/windows/e2e
  stage "windows installer" bash tests/e2e/wine_installer_test.sh \
    build/windows/QuarnSoft-*-win64.exe build/windows/installer-test
fi
# A short run of every fuzz target (clang + libFuzzer), from the seed corpora.
stage "fuzz" bash tools/fuzz.sh 60
# The Debian package on this machine, installed and removed again.
stage "debian package" bash tools/package-test.sh
# The USB lab on the debug build and the package just built (tests/usblab),
# two guests at a time, the longest first.
stage "usb lab" bash tests/usblab/lab.sh build/debug package gui faults plugin
