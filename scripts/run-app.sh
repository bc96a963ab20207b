#!/usr/bin/env bash
# Starts the desktop app from a build folder, under a virtual display when
# there is no display to show it on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-build}"
case "$build_dir" in /*) ;; *) build_dir="$here/$build_dir" ;; esac
app="$build_dir/src/platform/pelmora"
if [ ! -x "$app" ]; then
  echo "The desktop app is not built yet: $app is missing." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- "$app"
fi
exec "$app"
