#!/bin/sh
# terminal-bytes.sh -- the benchmark rows of the bytes one keystroke sends
# to the terminal (bench/terminal/term_bytes.cc), for the build directory
# given as the argument (default: build).
build=${1:-build}
exec "$build/bench/ux_term_bytes" "$build/pelmo"
