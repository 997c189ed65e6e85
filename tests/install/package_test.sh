#!/usr/bin/env bash
# Makes the Debian package with CPack, unpacks it into a scratch root with dpkg -x, runs the
# installed demo headless from a script in a folder that has no driver file, and builds
# examples/hello against the unpacked package with CMake and with pkg-config.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$work/package" >/dev/null)
shopt -s nullglob
debs=("$work"/package/mode13_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "cpack made no mode13_VERSION_amd64.deb"
  exit 1
fi
depends=$(dpkg-deb --field "${debs[0]}" Depends)
case "$depends" in
  *libsdl2*) ;;
  *) echo "the package does not depend on SDL2's runtime library: $depends"; exit 1 ;;
esac
root="$work/root"
dpkg -x "${debs[0]}" "$root"
for file in usr/bin/repelled-line usr/bin/toolkit-tour usr/share/mode13/SVGA256.BGI \
  usr/share/man/man1/repelled-line.1.gz usr/share/man/man1/toolkit-tour.1.gz \
  usr/share/doc/mode13/copyright usr/include/mode13/graph.h usr/lib/pkgconfig/mode13.pc; do
  [ -e "$root/$file" ] || { echo "the package lacks $file"; exit 1; }
done

# The demo, started from a folder of its own, finds the package's driver file; its
# screenshot goes to the current folder.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
printf '0 move 160 60\n500 screenshot demo.png\n600 press right\n' >run.txt
status=0
MODE13_HOST=headless MODE13_SCRIPT=run.txt "$root/usr/bin/repelled-line" || status=$?
if [ "$status" -ne 0 ] || [ ! -s demo.png ]; then
  echo "the installed demo ended with status $status and left no screenshot"
  exit 1
fi
cd - >/dev/null

# A program of one's own, against the unpacked package.
cp -r "$source_dir/examples/hello" "$work/hello"
cmake -S "$work/hello" -B "$work/hello/build" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$work/hello/build" >/dev/null
PKG_CONFIG_PATH="$root/usr/lib/pkgconfig" make -s -C "$work/hello" >/dev/null
for hello in "$work/hello/build/hello" "$work/hello/hello"; do
  cd "$(dirname "$hello")"
  printf '0 move 0 0\n100 screenshot hello.png\n200 key a\n' >script.txt
  MODE13_HOST=headless MODE13_SCRIPT=script.txt "$hello" || { echo "$hello failed"; exit 1; }
  [ -s hello.png ] || { echo "$hello wrote no screenshot"; exit 1; }
  cd - >/dev/null
done
echo "the Debian package installs, its demo runs from any folder, and hello builds against it"
