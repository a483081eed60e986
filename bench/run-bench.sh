#!/bin/sh
# run-bench.sh -- runs the benchmark scripts and prints one table.
#
#   bench/run-bench.sh ?BUILD-DIR? ?NAME ...?
#
# Every bench/*.tcl runs inside BUILD-DIR's pelmo on a pseudo-terminal
# (the test harness's uxrun, 80 x 24, TERM=xterm); every other executable
# bench/*.sh runs as a program with BUILD-DIR as its argument.  Each
# appends its rows to the file named by BENCH_OUT, one Tcl list a line:
# {what size seconds-or-value ratio goal}.  NAMEs (file names without
# their extension) run only those.  BUILD-DIR defaults to build; use a
# Release or RelWithDebInfo build: sanitizer numbers mean nothing.

set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
build=$(cd "$build" && pwd)
uxrun=$build/tests/harness/uxrun
for program in "$uxrun" "$build/pelmo" "$build/plainshell"; do
    if [ ! -x "$program" ]; then
	echo "run-bench.sh: $program is missing: build first" >&2
	exit 2
    fi
done

BENCH_OUT=$(mktemp)
export BENCH_OUT
trap 'rm -f "$BENCH_OUT"' EXIT

wanted() {
    [ $# -eq 1 ] && return 0
    name=$1
    shift
    for w in "$@"; do
	[ "$w" = "$name" ] && return 0
    done
    return 1
}

status=0
for file in "$here"/*.tcl "$here"/*.sh; do
    [ -e "$file" ] || continue
    base=$(basename "$file")
    name=${base%.*}
    [ "$base" = run-bench.sh ] && continue
    [ "$base" = table.tcl ] && continue
    wanted "$name" "$@" || continue
    echo "run-bench.sh: $base" >&2
    case $base in
    *.tcl)
	"$uxrun" --timeout 3600 --program "$build/pelmo" "$file" >&2 \
	    || { echo "run-bench.sh: $base failed" >&2; status=1; } ;;
    *)
	[ -x "$file" ] || continue
	"$file" "$build" >&2 \
	    || { echo "run-bench.sh: $base failed" >&2; status=1; } ;;
    esac
done

"$build/plainshell" "$here/table.tcl" "$BENCH_OUT"
exit $status
