#!/usr/bin/env bash
# Installs the project into a fresh prefix, builds examples/hello against the installed
# package from a fresh folder, and runs it headless: it must show its panel and end on a key.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cp -r "$source_dir/examples/hello" "$work/hello"
cmake -S "$work/hello" -B "$work/hello/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/hello/build" >/dev/null
cd "$work/hello/build"
printf '0 move 0 0\n100 screenshot hello.png\n200 key a\n' >script.txt
status=0
MODE13_HOST=headless MODE13_SCRIPT=script.txt ./hello || status=$?
if [ "$status" -ne 0 ]; then
  echo "hello ended with status $status"
  exit 1
fi
if [ ! -s hello.png ]; then
  echo "hello wrote no screenshot"
  exit 1
fi
echo "installed package builds and runs a program"
