#!/usr/bin/env bash
# Runs the RTF fuzzer for a bounded time on a fresh copy of the seeds, so the
# committed seeds never change. A crash, a sanitizer report or a broken
# promise of the reader fails the test, and the input is kept beside the build.
set -euo pipefail
fuzzer="$1"
source_dir="$2"
work_dir="$3"
seconds="${4:-20}"

run_dir="$(mktemp -d "$work_dir/run-XXXXXX")"
trap 'rm -rf "$run_dir"' EXIT
mkdir -p "$run_dir/corpus" "$work_dir/crashes"
cp "$source_dir"/seeds/* "$run_dir/corpus/"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$fuzzer" "$run_dir/corpus" \
  -dict="$source_dir/rtf.dict" \
  -max_total_time="$seconds" \
  -max_len=8192 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -artifact_prefix="$work_dir/crashes/" \
  -print_final_stats=1
