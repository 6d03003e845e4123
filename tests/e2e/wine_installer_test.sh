#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own and Xvfb:
# installed silently (/S) under Program Files with its Start-menu entries;
# the installed program started on its simulator until the sensor window
# shows, then closed, its settings found in the user's roaming application
# data and not beside the program; uninstalled silently, leaving nothing
# under Program Files.
#
# Usage: wine_installer_test.sh INSTALLER WORK_DIR
set -euo pipefail

if [[ -z ${QUARN_INSTALLER_INSIDE_X:-} ]]; then
  for tool in wine xvfb-run xdotool openbox import; do
    command -v "$tool" >/dev/null || { echo "wine_installer_test: $tool is missing"; exit 77; }
  done
  export QUARN_INSTALLER_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1280x900x24" bash "$0" "$@"
fi

installer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
rm -rf "$work" && mkdir -p "$work"
work=$(cd "$work" && pwd)
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

step() { echo "-- $*"; }
fail() {
  echo "FAILED (installer): $*"
  import -window root "$work/failure.png" 2>/dev/null || true
  exit 1
}
wm_pid=
trap 'kill $wm_pid 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
openbox >/dev/null 2>&1 &
wm_pid=$!

wineboot -i >/dev/null 2>&1
program_files=$(winepath -u 'C:\Program Files' 2>/dev/null)
installed=$program_files/QuarnSoft
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/QuarnSoft
roaming=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)

step "silent install"
wine "$installer" /S
wineserver -w
[[ -f $installed/quarnsoft.exe && -f $installed/Qt6Widgets.dll && -f $installed/platforms/qwindows.dll ]] ||
  fail "nothing installed in $installed"
[[ -f $installed/Uninstall.exe ]] || fail "no uninstaller"
[[ -f $menu/QuarnSoft.lnk && -f "$menu/QuarnSoft (simulated sensor).lnk" ]] ||
  fail "the Start-menu entries are missing: $(ls "$menu" 2>&1)"

step "the installed program reaches the sensor window"
wine "$installed/quarnsoft.exe" --simulate 2>"$work/stderr.txt" &
app_pid=$!
sensor=$(timeout 60 xdotool search --sync --onlyvisible --limit 1 --name '^Radar Zel$' 2>/dev/null) ||
  fail "the sensor window did not show"
sleep 1
import -window root "$work/installed-sensor-window.png"
xdotool windowactivate --sync "$sensor" key --clearmodifiers alt+F4
for _ in $(seq 1 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its window was closed"
[[ -f $roaming/QuarnSoft/QuarnSoft.prm ]] || fail "no settings in $roaming/QuarnSoft"
[[ -e $installed/QuarnSoft.prm ]] && fail "settings written beside the installed program"

step "silent uninstall"
wine "$installed/Uninstall.exe" /S
wineserver -w
for _ in $(seq 1 50); do [[ -e $installed ]] || break; sleep 0.2; done
[[ -e $installed ]] && fail "left under Program Files: $(find "$installed")"
[[ -e $menu ]] && fail "Start-menu entries left: $(ls "$menu")"
[[ -f $roaming/QuarnSoft/QuarnSoft.prm ]] || fail "the uninstaller took the user's settings"
echo "PASSED (screens in $work)"
