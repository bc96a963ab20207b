#!/usr/bin/env bash
# Starts an unlocked GNOME keyring on the current (private) session bus, so
# the Secret Service is there for the tests, then runs the given command.
# The keyring lives in a throwaway folder: a developer's own keyring is never
# opened, whatever XDG_DATA_HOME says.
set -u
keyring_home=""
if command -v gnome-keyring-daemon >/dev/null 2>&1 && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  keyring_home="$(mktemp -d)"
  # The password must not be empty: with an empty one the daemon asks a
  # prompter for it, which has no display here, and the keyring stays locked.
  # Tests that lock the keyring type it at the unlock prompt.
  export PELMORA_TEST_KEYRING_PASSWORD='pelmora-tests'
  eval "$(printf '%s' "$PELMORA_TEST_KEYRING_PASSWORD" | XDG_DATA_HOME="$keyring_home" gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
  # The unlocked daemon must own the Secret Service name before --start looks
  # for it: otherwise --start begins a second, locked daemon, whose first
  # store waits for an unlock prompt.
  for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
  done
  eval "$(XDG_DATA_HOME="$keyring_home" gnome-keyring-daemon --start --components=secrets 2>/dev/null)" || true
  export GNOME_KEYRING_CONTROL 2>/dev/null || true
  # Tests that need the Secret Service run, rather than skip, when it is here.
  # The probe is bounded: a daemon that waits for a prompter nobody can answer
  # must not hold the whole run.
  if command -v secret-tool >/dev/null 2>&1 && \
     printf 'probe' | timeout 20 secret-tool store --label='Pelmora test probe' pelmora-probe keyring >/dev/null 2>&1; then
    timeout 20 secret-tool clear pelmora-probe keyring >/dev/null 2>&1 || true
    export PELMORA_SECRET_SERVICE_AVAILABLE=1
  else
    echo "with-keyring.sh: no working Secret Service on this bus; keyring tests will skip" >&2
  fi
fi
"$@"
status=$?
[ -n "$keyring_home" ] && rm -rf "$keyring_home"
exit $status
