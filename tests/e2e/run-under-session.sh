#!/usr/bin/env bash
# Runs one end-to-end test file on a private session bus of its own (so each
# test's app owns the app's bus name alone), under a virtual display when
# there is none.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- "$@"
fi
exec dbus-run-session -- "$@"
