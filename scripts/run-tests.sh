#!/usr/bin/env bash
# Runs every test: the interface's unit tests, then the core's tests under a
# virtual display and a private session bus (ctest's summary comes last).
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-build}"
case "$build_dir" in /*) ;; *) build_dir="$here/$build_dir" ;; esac

status=0
if [ -f "$here/ui/package.json" ]; then
  (cd "$here/ui" && npx vitest run) || status=1
fi

cd "$build_dir" || exit 1
xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- \
  bash "$here/scripts/with-keyring.sh" ctest --output-on-failure -j "$(nproc)" || status=1
exit $status
