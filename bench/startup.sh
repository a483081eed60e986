#!/bin/sh
# startup.sh -- the benchmark row of pelmo's start-up against plainshell's
# (bench/startup/startup.tcl), for the build directory given as the
# argument (default: build).
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
exec "$build/plainshell" "$here/startup/startup.tcl" "$build"
