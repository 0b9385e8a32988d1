#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD_DIR, one after the other, each for SECONDS, and prints per target its
# executions, coverage (edges and features), corpus size and any crash, leak or time-out file.
#   tests/fuzz/run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# New inputs go to BUILD_DIR/fuzz-corpus/<target> (the seeds in tests/fuzz/corpus/ stay as they are), findings
# to BUILD_DIR/fuzz-findings/<target>/, the log of each run to BUILD_DIR/fuzz-logs/<target>.log.
# FUZZ_RSS_MB (default 2048) is the memory limit of a run, FUZZ_NICE (default 19) its priority, FUZZ_SEED (default
# none: a new one each run) the seed of the mutations, so that a short run repeats the same inputs.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in "$build"/fuzz/fuzz_*; do targets+=("${f##*/fuzz_}"); done
fi

dict_of() {
    case "$1" in
    ini | template_parameters | combo | picture_effect | text_effect) echo ini ;;
    lrc) echo lrc ;;
    movie) echo movie ;;
    project) echo project ;;
    jpeg_probe | jpeg_decode) echo jpeg ;;
    *) echo "" ;;
    esac
}

export QT_QPA_PLATFORM=offscreen
export XDG_CACHE_HOME="$build/fuzz-cache"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$here/ubsan.supp}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}"
mkdir -p "$build/fuzz-logs" "$XDG_CACHE_HOME"

failed=0
printf '%-20s %8s %12s %8s %8s %8s  %s\n' target seconds executions edges features corpus result
for t in "${targets[@]}"; do
    exe="$build/fuzz/fuzz_$t"
    corpus="$build/fuzz-corpus/$t"
    findings="$build/fuzz-findings/$t"
    log="$build/fuzz-logs/$t.log"
    mkdir -p "$corpus" "$findings"
    rm -f "$findings"/*
    args=(-max_total_time="$seconds" -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -malloc_limit_mb="${FUZZ_RSS_MB:-2048}"
          -timeout=25 -print_final_stats=1 -artifact_prefix="$findings/")
    dict="$(dict_of "$t")"
    [ -n "$dict" ] && args+=(-dict="$here/dict/$dict.dict")
    [ -n "${FUZZ_SEED:-}" ] && args+=(-seed="$FUZZ_SEED")
    started=$(date +%s)
    nice -n "${FUZZ_NICE:-19}" "$exe" "${args[@]}" "$corpus" "$here/corpus/$t" >"$log" 2>&1
    rc=$?
    took=$(($(date +%s) - started))
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    edges=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*')
    features=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*')
    units=$(grep -o 'corp: [0-9]*' <<<"$last" | grep -o '[0-9]*')
    found=$(ls -1 "$findings" 2>/dev/null | head -1)
    result=ok
    if [ $rc -ne 0 ] || [ -n "$found" ]; then
        result="FAILED (exit $rc) ${found:+$findings/$found} — see $log"
        failed=1
    fi
    printf '%-20s %8s %12s %8s %8s %8s  %s\n' "$t" "$took" "${execs:-?}" "${edges:-?}" "${features:-?}" \
        "${units:-?}" "$result"
done
exit $failed
