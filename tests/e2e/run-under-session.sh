#!/usr/bin/env bash
# Runs one end-to-end test file on a private session bus of its own (so each
# test's app owns the app's bus name alone), with an unlocked keyring on that
# bus (a sign-in saves its refresh token there; a locked one would wait on an
# unlock prompt nobody can answer), under a virtual display when there is none.
set -euo pipefail
with_keyring="$(cd "$(dirname "$0")/../.." && pwd)/scripts/with-keyring.sh"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- bash "$with_keyring" "$@"
fi
exec dbus-run-session -- bash "$with_keyring" "$@"
