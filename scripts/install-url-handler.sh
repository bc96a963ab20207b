#!/usr/bin/env bash
# Declares the app as this user's handler of "pelmora://" URLs and puts it in
# the desktop's menu, so that the system (the menu, a browser returning from
# the checkout, a second launch) starts it or hands such URLs to the running
# app:
#   $XDG_DATA_HOME/applications/com.pelmora.desktop.desktop, the desktop entry,
#   whose Exec line runs PROGRAM with its ARGUMENTs and the URL;
#   x-scheme-handler/pelmora=com.pelmora.desktop.desktop in $XDG_CONFIG_HOME/mimeapps.list;
#   $XDG_DATA_HOME/com.pelmora.desktop/pelmora, a launcher that runs them, only
#   when one of them holds a character that `xdg-open` without a known
#   desktop cannot take (it reads the Exec line by splitting at spaces, quotes
#   and all).
# XDG_DATA_HOME and XDG_CONFIG_HOME default to ~/.local/share and ~/.config.
#
# Usage: install-url-handler.sh PROGRAM [ARGUMENT…]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
[ "$#" -gt 0 ] || { echo "usage: install-url-handler.sh PROGRAM [ARGUMENT…]" >&2; exit 2; }
data_home="${XDG_DATA_HOME:-}"
case "$data_home" in /*) ;; *) data_home="$HOME/.local/share" ;; esac

# One argument of an Exec line, written as the Desktop Entry format asks: as
# it stands unless it holds a reserved character, else in double quotes with
# each " ` $ and \ escaped by a backslash; then % doubled (it starts a field
# code otherwise) and the escapes of a string value (a backslash doubled, tab,
# newline and carriage return as \t \n \r).
exec_argument() {
  local argument="$1"
  if [[ "$argument" =~ [[:space:]\"\'\\\>\<~\|\&\;\$\*\?#\(\)\`] ]]; then
    argument="${argument//\\/\\\\}"
    argument="${argument//\"/\\\"}"
    argument="${argument//\`/\\\`}"
    argument="${argument//\$/\\\$}"
    argument="\"$argument\""
  fi
  argument="${argument//%/%%}"
  argument="${argument//\\/\\\\}"
  argument="${argument//$'\t'/\\t}"
  argument="${argument//$'\n'/\\n}"
  argument="${argument//$'\r'/\\r}"
  printf '%s' "$argument"
}

# Whether every reader of Exec lines runs `path` as it is written.
plain_path() {
  [[ "$1" =~ ^/[A-Za-z0-9_./+,:@-]+$ ]]
}

# A word of a shell script: in single quotes, each ' written as '\''.
shell_word() {
  printf "'%s'" "${1//\'/\'\\\'\'}"
}

command_line=("$@")
launcher="$data_home/com.pelmora.desktop/pelmora"
all_plain=true
for word in "${command_line[@]}"; do plain_path "$word" || all_plain=false; done
if ! $all_plain && plain_path "$launcher"; then
  mkdir -p "$(dirname "$launcher")"
  {
    printf '#!/bin/sh\n# Starts Pelmora for its desktop entry (scripts/install-url-handler.sh).\nexec'
    for word in "${command_line[@]}"; do printf ' %s' "$(shell_word "$word")"; done
    printf ' "$@"\n'
  } >"$launcher.new"
  chmod 755 "$launcher.new"
  mv -f "$launcher.new" "$launcher"
  command_line=("$launcher")
elif [ -L "$launcher" ] || [ -f "$launcher" ]; then
  rm -f "$launcher"
fi

apps="$data_home/applications"
mkdir -p "$apps"
exec_line=""
for word in "${command_line[@]}"; do exec_line+="$(exec_argument "$word") "; done
exec_line+="%u"
# The line is taken whole: no character of it means anything to sed.
while IFS= read -r line; do
  if [ "$line" = 'Exec=@PELMORA_EXEC@' ]; then printf 'Exec=%s\n' "$exec_line"; else printf '%s\n' "$line"; fi
done <"$here/config/pelmora.desktop.in" >"$apps/com.pelmora.desktop.desktop"
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$apps" || true
fi
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default com.pelmora.desktop.desktop x-scheme-handler/pelmora || true
fi
