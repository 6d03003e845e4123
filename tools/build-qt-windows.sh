#!/usr/bin/env bash
# Cross-builds the parts of Qt that QuarnSoft uses for 64-bit Windows, from
# Debian's qt6-base source of exactly the version the Linux build uses, with
# the project's MinGW-w64 toolchain and Debian's Qt tools as the host tools.
#
# Qt is built shared (DLLs beside the executable) so that a user can replace
# them, as the LGPL asks. The result goes into a cache folder keyed by the
# Qt version and the options below; when that folder is complete, nothing is
# done. The folder's path is printed on the last line of standard output.
#
#   tools/build-qt-windows.sh            # build (once) and print the prefix
#   tools/build-qt-windows.sh --print    # print the prefix only
#
# Needs: dpkg-dev (dpkg-source), g++-mingw-w64-x86-64-posix, cmake, ninja.
# The machine's package sources are left as they are: apt reads a temporary
# sources file with a deb-src entry for the machine's own Debian mirror.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$repo/cmake/toolchains/mingw-w64-x86_64.cmake"

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# What of Qt is built. Changing any of this changes the cache key.
qt_options=(
  -DBUILD_SHARED_LIBS=ON
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  # The program draws with the raster engine only.
  -DFEATURE_opengl=OFF
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d=OFF
  # The DirectWrite font database (opt-in, -platform windows:fontengine=
  # directwrite) is built only with Direct2D, but the Windows plugin refers
  # to it whenever MinGW has the DirectWrite 3 headers: the plugin would not
  # link. Text is drawn by the default GDI font database.
  -DFEATURE_directwrite3=OFF
  # Debian's source leaves out the tablet headers the Windows plugin needs.
  -DFEATURE_tabletevent=OFF
  # Modules the program does not use.
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_jpeg=OFF
  # Windows draws text with its own font engines.
  -DFEATURE_freetype=OFF
  -DFEATURE_fontconfig=OFF
)
options_hash=$(printf '%s\n' "${qt_options[@]}" "$(sha256sum "$toolchain" | cut -d' ' -f1)" |
  sha256sum | cut -c1-10)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/quarnsoft"
prefix="$cache_root/qt6-mingw-${qt_version//[:+~]/_}-$options_hash"

if [ "${1:-}" = "--print" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# The source and build trees (a few GB) live in a temporary folder of their
# own, keyed like the cache folder; only the installed Qt goes to the cache.
# The folder goes when the build succeeds. After a failure it stays, and the
# next run takes up the build where it stopped instead of starting over.
work="${TMPDIR:-/tmp}/qt6-mingw-build-${qt_version//[:+~]/_}-$options_hash"

# The machine's main Debian mirror and suite, from its own configuration.
debian_mirror() {
  local uri suite
  if [ -s /etc/apt/sources.list ] && grep -qE '^deb[[:space:]]' /etc/apt/sources.list; then
    read -r uri suite < <(grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep -v security |
      sed -E 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?//' | awk '{print $1, $2; exit}')
  else
    uri=$(grep -h -m1 -E '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}')
    suite=$(grep -h -m1 -E '^Suites:' /etc/apt/sources.list.d/*.sources | awk '{print $2}')
  fi
  echo "$uri $suite"
}

fetch_source() {
  local uri suite
  read -r uri suite < <(debian_mirror)
  [ -n "$uri" ] && [ -n "$suite" ] || {
    echo "build-qt-windows: no Debian mirror found in the apt configuration" >&2
    exit 1
  }
  mkdir -p "$work/apt/lists/partial" "$work/apt/parts"
  echo "deb-src $uri $suite main" >"$work/apt/sources.list"
  local apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
  )
  apt-get "${apt_options[@]}" -q update >&2
  (cd "$work" && apt-get "${apt_options[@]}" -q source --download-only "qt6-base=$qt_version" >&2)
  # apt has checked the files against the mirror's signed index.
  (cd "$work" && dpkg-source -x --no-check ./*.dsc src >&2)
}

echo "build-qt-windows: building Qt $qt_version for Windows into $prefix" >&2
start=$(date +%s)
if [ -f "$work/src/.unpacked" ] && [ -f "$work/build/build.ninja" ]; then
  echo "build-qt-windows: taking up the build left in $work" >&2
else
  rm -rf "$work"
  mkdir -p "$work"
  fetch_source
  touch "$work/src/.unpacked"
fi
# The time spent by runs that failed counts towards the build's time.
spent=$(cat "$work/.seconds-spent" 2>/dev/null || echo 0)
trap 'echo "$((spent + $(date +%s) - start))" >"$work/.seconds-spent"
  echo "build-qt-windows: failed; $work is kept, and the next run goes on from there" >&2' ERR
rm -rf "$prefix"
mkdir -p "$cache_root"
nice cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${qt_options[@]}" >&2
nice cmake --build "$work/build" --parallel "${QUARN_JOBS:-2}" >&2
cmake --install "$work/build" >&2

# Licence texts to ship beside the DLLs: Qt's own and those of the
# third-party code built into them.
mkdir -p "$prefix/licenses/qt" "$prefix/licenses/third-party"
cp "$work/src"/LICENSES/*.txt "$prefix/licenses/qt/" 2>/dev/null || true
cp "$work/src"/LICENSE.* "$prefix/licenses/qt/" 2>/dev/null || true
cp "$work/src/debian/copyright" "$prefix/licenses/qt/debian-copyright.txt"
find "$work/src/src/3rdparty" -maxdepth 3 -type f \
  \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'NOTICE*' -o -iname 'README.qt*' \) |
  while read -r f; do
    rel=${f#"$work/src/src/3rdparty/"}
    cp "$f" "$prefix/licenses/third-party/${rel//\//_}"
  done

# Where the corresponding source is, as the LGPL asks of object code.
cat >"$prefix/licenses/qt/SOURCE.txt" <<EOF
These Qt DLLs were built from Debian's qt6-base source package, version
$qt_version (apt-get source qt6-base=$qt_version; also at
https://sources.debian.org/src/qt6-base/$qt_version/), with MinGW-w64 and the
CMake options:
$(printf '  %s\n' "${qt_options[@]}")
EOF

echo "$((spent + $(date +%s) - start))" >"$prefix/.build-seconds"
touch "$prefix/.complete"
rm -rf "$work"
echo "build-qt-windows: done in $((spent + $(date +%s) - start)) s" >&2
echo "$prefix"
