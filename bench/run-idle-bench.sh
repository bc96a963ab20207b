#!/usr/bin/env bash
# Runs bench/idle-screens.mjs under a virtual display of its own, on a private
# session bus with a throwaway keyring (the writer's session is kept there
# after the sign-in screen is measured), as the end-to-end tests run the app.
# Usage: bench/run-idle-bench.sh [--build DIR] [--compare LABEL=DIR]... [--runs N]
#        [--sessions sign-in,library,shelf] [--seconds S] [--screenshots DIR]   (build first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- \
  bash "$root/scripts/with-keyring.sh" node "$root/bench/idle-screens.mjs" "$@"
