#!/bin/bash
# run-fuzz.sh -- builds the fuzz targets and runs each for a given time.
#
#     fuzz/run-fuzz.sh SECONDS [TARGET ...]
#
# Targets: input bind text option recorder script (all by default).  At
# most four run at once (FUZZ_JOBS changes that).  A target that crashes
# is started again for the rest of its time, so that one fault does not
# end its run; every crash leaves its input in build-fuzz/run/TARGET/
# artifacts.  The corpus of each target grows in build-fuzz/run/TARGET/
# corpus from the seeds in fuzz/seeds/TARGET.  At the end one line per
# target: time, executions, crashes.
#
# Reproduce a crash:  build-fuzz/fuzz_TARGET ARTIFACT
# and read it as a script:  UX_FUZZ_TRACE=1 build-fuzz/fuzz_TARGET ARTIFACT

set -e
if [ $# -lt 1 ]; then
    echo "usage: $0 seconds ?target ...?" >&2
    exit 2
fi
seconds=$1
shift
targets=${*:-input bind text option recorder script}
jobs=${FUZZ_JOBS:-4}

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$top/build-fuzz

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/known-faults.supp"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=0"

# run_target TARGET: runs it until its time is spent, restarting after
# each crash (at most 50 times), and writes its summary line.
run_target() {
    t=$1
    dir=$build/run/$t
    mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
    rm -f "$dir"/log.* "$dir/summary" "$dir"/artifacts/*
    dict=
    if [ -f "$here/dict/$t.dict" ]; then
	dict="-dict=$here/dict/$t.dict"
    fi
    start=$(date +%s)
    end=$((start + seconds))
    runs=0
    execs=0
    while :; do
	now=$(date +%s)
	left=$((end - now))
	[ "$left" -gt 0 ] && [ "$runs" -lt 50 ] || break
	runs=$((runs + 1))
	log=$dir/log.$runs
	TMPDIR=$dir/tmp "$build/fuzz_$t" -max_total_time="$left" \
	    -timeout=25 -rss_limit_mb=4096 -max_len=4096 -len_control=10 $dict \
	    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 \
	    "$dir/corpus" "$here/seeds/$t" >"$log" 2>&1 || true
	n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
	if [ -z "$n" ]; then
	    n=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -1)
	fi
	execs=$((execs + ${n:-0}))
	grep -q '^Done ' "$log" && break
    done
    crashes=$(grep -l -E '^==[0-9]+==.*ERROR|runtime error|libFuzzer: (timeout|out-of-memory|deadly signal)' \
	"$dir"/log.* 2>/dev/null | wc -l)
    printf '%-9s %6ss %10s executions %3s crashes\n' "$t" \
	"$(( $(date +%s) - start ))" "$execs" "$crashes" >"$dir/summary"
    rm -rf "$dir/tmp"
}

# At most $jobs targets at a time.
running=0
for t in $targets; do
    if [ ! -x "$build/fuzz_$t" ]; then
	echo "no target $t" >&2
	exit 2
    fi
    run_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
	wait -n 2>/dev/null || wait
	running=$((running - 1))
    fi
done
wait

echo "target      time   executions       crashes"
total=0
for t in $targets; do
    cat "$build/run/$t/summary"
    c=$(awk '{print $5}' "$build/run/$t/summary")
    total=$((total + c))
done
for t in $targets; do
    for a in "$build/run/$t/artifacts"/*; do
	[ -e "$a" ] && echo "artifact: $a"
    done
done
[ "$total" -eq 0 ]
