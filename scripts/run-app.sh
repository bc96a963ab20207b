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

# Declares the app as the handler of "pelmora://" URLs, so the system (and a
# second launch) hands such URLs to the running app.
install_url_handler() {
  local apps
  if [ "$(id -u)" -eq 0 ]; then
    apps=/usr/share/applications
  else
    apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  fi
  mkdir -p "$apps"
  sed "s|@PELMORA_EXECUTABLE@|$app|" "$here/config/pelmora.desktop.in" >"$apps/com.pelmora.desktop.desktop"
  if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$apps" || true
  fi
  if command -v xdg-mime >/dev/null 2>&1; then
    xdg-mime default com.pelmora.desktop.desktop x-scheme-handler/pelmora || true
  fi
}
install_url_handler

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- "$app"
fi
exec "$app"
