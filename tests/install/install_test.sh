#!/usr/bin/env bash
# Installs the project into a fresh prefix, builds examples/hello against the installed
# package from a fresh folder, with CMake and with make through pkg-config, and runs each
# headless: it must show its panel and end on a key.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null

# Runs the hello built in folder $1 headless from a script; it must end with status 0
# after writing its screenshot.
run_hello() {
  cd "$1"
  printf '0 move 0 0\n100 screenshot hello.png\n200 key a\n' >script.txt
  status=0
  MODE13_HOST=headless MODE13_SCRIPT=script.txt ./hello || status=$?
  if [ "$status" -ne 0 ]; then
    echo "hello built with $2 ended with status $status"
    exit 1
  fi
  if [ ! -s hello.png ]; then
    echo "hello built with $2 wrote no screenshot"
    exit 1
  fi
  cd - >/dev/null
}

cp -r "$source_dir/examples/hello" "$work/cmake-hello"
cmake -S "$work/cmake-hello" -B "$work/cmake-hello/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-hello/build" >/dev/null
run_hello "$work/cmake-hello/build" CMake

cp -r "$source_dir/examples/hello" "$work/make-hello"
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" make -s -C "$work/make-hello" >/dev/null
run_hello "$work/make-hello" "make and pkg-config"
echo "installed package builds and runs a program, with CMake and with pkg-config"
