#!/usr/bin/env bash
# Runs bench/pdf-export.mjs under a virtual display of its own, on a private
# session bus with a throwaway keyring (the sign-in keeps its refresh token
# there), as the end-to-end tests run the app.
# Usage: bench/run-pdf-export-bench.sh [--app PATH] [--compare LABEL=PATH]... [--runs N]
#        [--cards N[,N]...] [--keep DIR] [--profile]      (build first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- \
  bash "$root/scripts/with-keyring.sh" node "$root/bench/pdf-export.mjs" "$@"
