#!/bin/sh
# Installs what is missing, builds pelmo and starts it on the demo.
set -e
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 4)"
exec build/pelmo demo/demo.tcl "$@"
