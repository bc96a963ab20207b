#!/usr/bin/env bash
# Starts the desktop app from a build folder. A build with local services
# (PELMORA_LOCAL_SERVICES, the default) runs beside local stand-ins of the
# identity provider and the analysis service, which end with the app; its
# desktop entry (the menu's, and the handler of pelmora:// URLs) runs this
# script, so every start of the app has them. Without a display the app runs
# under a virtual one.
#
# Usage: run-app.sh [BUILD_DIR [APP_ARGUMENTS…]] (the arguments: pelmora:// URLs, --automation)
# PELMORA_LOCAL_PROVIDER_PORT and PELMORA_LOCAL_SERVICE_PORT choose the
# stand-ins' ports on 127.0.0.1 (9743 and 9744; 0 is any free port).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-build}"
[ "$#" -gt 0 ] && shift
case "$build_dir" in /*) ;; *) build_dir="$here/$build_dir" ;; esac
app="$build_dir/src/platform/pelmora"
if [ ! -x "$app" ]; then
  echo "The desktop app is not built yet: $app is missing." >&2
  exit 1
fi

# The app's data directory, found as the app finds it.
data_dir() {
  local base="${XDG_DATA_HOME:-}"
  case "$base" in /*) ;; *) base="$HOME/.local/share" ;; esac
  echo "$base/com.pelmora.desktop"
}

# Starts the stand-ins, watching this process: it becomes the app (exec), and
# when it ends, however it ends, they end too. Exports their settings file.
start_local_services() {
  if ! command -v node >/dev/null 2>&1; then
    echo "Pelmora's local stand-ins need Node.js, which is not installed: run scripts/install-deps.sh." >&2
    exit 1
  fi
  local settings_file launcher
  exec 3< <(exec node "$here/tests/standins/local-services.mjs" --data-dir "$(data_dir)" --watch-pid $$ \
    --provider-port "${PELMORA_LOCAL_PROVIDER_PORT:-9743}" --service-port "${PELMORA_LOCAL_SERVICE_PORT:-9744}" \
    </dev/null)
  launcher=$!
  if ! IFS= read -r -u 3 settings_file; then
    # It has said why on standard error and ended what it had started.
    wait "$launcher" || true
    exit 1
  fi
  exec 3<&-
  export PELMORA_LOCAL_SERVICES_FILE="$settings_file"
}

# Whether an app holds its name on this session bus.
app_on_bus() {
  timeout 10 gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner com.pelmora.desktop 2>/dev/null | grep -q true
}

# A run while the app already runs hands over to it. On this session bus the
# running app takes the URLs this run was given (a second launch of the app
# hands them over and ends), or, given none, raises its window (the app's own
# org.freedesktop.Application interface). One still starting (its stand-ins
# up, its window not yet) is waited for. A run started on a display of its
# own (no display here) cannot be reached, and is only named.
hand_over_on_bus() {
  app_on_bus || return 0
  [ "$#" -gt 0 ] && exec "$app" "$@"
  if timeout 10 gdbus call --session --dest com.pelmora.desktop --object-path /com/pelmora/desktop \
      --method org.freedesktop.Application.Activate '{}' >/dev/null 2>&1; then
    echo "Pelmora is already running: its window has been brought to the front."
    exit 0
  fi
}

hand_over_to_running_app() {
  local pid watched
  hand_over_on_bus "$@"
  for folder in "$(data_dir)"/local-services/run-*; do
    pid="${folder##*/run-}"
    [ -r "/proc/$pid/cmdline" ] || continue
    watched="$(tr '\0' '\n' <"/proc/$pid/cmdline" | grep -A1 -x -- '--watch-pid' | tail -n 1 || true)"
    if [ -n "$watched" ] && grep -q 'local-services\.mjs' "/proc/$pid/cmdline" 2>/dev/null && [ -e "/proc/$watched" ]; then
      for _ in $(seq 1 20); do
        sleep 0.5
        hand_over_on_bus "$@"
      done
      echo "Pelmora is already running (process $watched) on a display this run cannot reach: end it first to start it here."
      exit 0
    fi
  done
}

case " $* " in *" --automation "*) ;; *) hand_over_to_running_app "$@" ;; esac
if grep -q '^PELMORA_LOCAL_SERVICES:BOOL=ON$' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  # The desktop's menu and the browser's pelmora:// return start the app
  # through this script too, so that it always runs beside its stand-ins.
  bash "$here/scripts/install-url-handler.sh" "$(command -v bash)" "$here/scripts/run-app.sh" "$build_dir"
  start_local_services
  if [ "$(id -u)" -eq 0 ]; then
    echo "Running as root: Debian's Chromium will not open the sign-in page for root; Pelmora runs as the writer (see the README)." >&2
  fi
else
  # A build for the real services needs nothing beside the app.
  bash "$here/scripts/install-url-handler.sh" "$app"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Pelmora runs under a virtual display (Xvfb), where its window cannot be seen." >&2
  exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- "$app" "$@"
fi
exec "$app" "$@"
