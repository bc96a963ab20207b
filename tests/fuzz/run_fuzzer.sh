#!/usr/bin/env bash
# Runs the docx fuzz target for a bounded time from the committed seeds.
# Usage: run_fuzzer.sh FUZZER SOURCE_DIR WORK_DIR SECONDS
set -euo pipefail
fuzzer="$1"; source_dir="$2"; work_dir="$3"; seconds="$4"

if [ ! -x "$fuzzer" ]; then
  echo "fuzz target $fuzzer was not built" >&2
  exit 1
fi
run_dir="$(mktemp -d "${work_dir%/}.XXXXXX")"
trap 'rm -rf "$run_dir/corpus"' EXIT
mkdir -p "$run_dir/corpus" "$run_dir/artifacts"
cp "$source_dir"/seeds/* "$run_dir/corpus/"
# Compressed seeds are made here rather than committed as binaries: a
# Deflate64 archive (mode "PK") and raw XZ data (mode byte 3).
mkdir -p "$run_dir/seed-src/word"
cp "$source_dir/seeds/headings.xml" "$run_dir/seed-src/word/document.xml"
if command -v 7z >/dev/null 2>&1; then
  (cd "$run_dir/seed-src" && 7z a -tzip -mm=Deflate64 "$run_dir/corpus/deflate64.docx" word/document.xml >/dev/null)
fi
if command -v xz >/dev/null 2>&1; then
  { printf '\003'; xz -c "$run_dir/seed-src/word/document.xml"; } > "$run_dir/corpus/xz.bin"
fi
rm -rf "$run_dir/seed-src"

# Crashing inputs stay in $run_dir/artifacts for a look afterwards.
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -dict="$source_dir/docx.dict" \
  -artifact_prefix="$run_dir/artifacts/" "$run_dir/corpus" </dev/null || status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$run_dir"
else
  echo "the fuzzer found a failing input; see $run_dir/artifacts" >&2
fi
exit "$status"
