#!/usr/bin/env bash
# Runs bench_import, installing pandoc first if it is missing: the benchmark
# compares the import with pandoc's text extraction of the same document.
# pandoc is needed for this benchmark only, so it is not in install-deps.sh.
# Usage: bench/run-import-bench.sh [--words N] [--runs R]   (build first)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${PELMORA_BUILD_DIR:-$root/build}/bench/bench_import"

if ! command -v pandoc >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y pandoc
  else
    sudo apt-get install -y pandoc
  fi
fi

if [ ! -x "$bench" ]; then
  echo "no $bench; build first: cmake -S . -B build && cmake --build build --target bench_import" >&2
  exit 2
fi
exec "$bench" "$@"
