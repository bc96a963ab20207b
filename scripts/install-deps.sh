#!/usr/bin/env bash
# Installs what Pelmora needs on Debian 12. Safe to run again.
#
# Usage: install-deps.sh [--packages-only] [run|test]
#   run   what `make run` needs: building and running the app and its stand-ins
#   test  that and what `make test` adds (the default)
# Debian's packages need root (or sudo); the interface's npm packages are
# installed into this folder by whoever runs it, so --packages-only lets root
# install the packages for a writer who then runs `make run` themselves.
set -euo pipefail

packages_only=false
road=test
for argument in "$@"; do
  case "$argument" in
    --packages-only) packages_only=true ;;
    run|test) road="$argument" ;;
    *) echo "usage: install-deps.sh [--packages-only] [run|test]" >&2; exit 2 ;;
  esac
done

# What building and running the app needs.
RUN_PACKAGES=(
  # Compilers and build tools.
  build-essential cmake pkg-config git ca-certificates curl openssl
  # The core's libraries.
  libsqlite3-dev libcurl4-openssl-dev libasio-dev nlohmann-json3-dev libssl-dev libfmt-dev
  libicu-dev libxml2-dev libpcre2-dev libzip-dev liblzma-dev libzstd-dev libbz2-dev
  libcld2-dev libbrotli-dev
  # The window: GTK, WebKitGTK, the secret store.
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev libepoxy-dev
  # A virtual display when there is none, and the pelmora:// URL handler.
  xvfb xauth dbus dbus-x11 desktop-file-utils xdg-utils
  # Faces the window falls back on.
  fonts-dejavu-core fonts-noto-cjk fonts-noto-color-emoji
  # Faces the PDF report ships for what its own faces lack (ui/src/pdf/fallbackFontFiles.ts);
  # the interface's build copies them in.
  fonts-dejavu-extra fonts-droid-fallback fonts-nanum
  # The PDF report's faces for Hebrew, Arabic, Devanagari and Thai, likewise.
  fonts-noto-core
)

# What `make test` adds.
TEST_PACKAGES=(
  # Test frameworks and test servers.
  libgtest-dev libgmock-dev libcpp-httplib-dev zlib1g-dev
  # End-to-end runs: WebDriver, a keyring on a private bus (and GCR's secret
  # exchange, to answer its unlock prompt), memcheck, X window checks, key
  # presses at native dialogs (XTEST), GLib's launcher of desktop entries.
  webkit2gtk-driver gnome-keyring libsecret-tools libgcr-3-dev valgrind x11-utils libxtst-dev libglib2.0-bin
  # The interface's checks in a browser.
  chromium
  # The fuzz target (clang with libFuzzer and the sanitizers).
  clang libclang-rt-14-dev
  # Manuscripts made and read back by the tests; PDFs read back with poppler's tools.
  p7zip-full libreoffice-writer-nogui poppler-utils
  # Only for remaking the committed heading fonts (ui/scripts/make-heading-fonts.py).
  python3-fonttools python3-brotli fonts-sil-charis
)

wanted=("${RUN_PACKAGES[@]}")
[ "$road" = test ] && wanted+=("${TEST_PACKAGES[@]}")

need=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
# Node.js: the machine may already carry its own build (with npm inside); only
# add Debian's when none is there. Debian 12's own (18.20) works.
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)

here="$(cd "$(dirname "$0")/.." && pwd)"

# The one command that installs this road's packages, for root to run.
root_step() {
  echo "su -c \"bash '$here/scripts/install-deps.sh' --packages-only $road\""
}

needs_root() {
  local named="${need[*]:0:5}"
  [ "${#need[@]}" -gt 5 ] && named+=" and $(( ${#need[@]} - 5 )) more"
  echo "Pelmora needs Debian packages that only root can install: $named." >&2
  echo "Run this once as root (or with sudo), then run make again:" >&2
  echo "  $(root_step)" >&2
  exit 1
}

# Runs apt-get (through sudo when not root), showing what it writes and
# keeping it for apt_failed, which reads it in English.
apt_log=""
run_apt_get() {
  if [ -z "$apt_log" ]; then
    apt_log="$(mktemp)"
    trap 'rm -f "$apt_log"' EXIT
  fi
  "${SUDO[@]}" env LC_ALL=C apt-get "$@" 2>&1 | tee -a "$apt_log"
}

# Says why apt-get failed, as its messages tell, and stops. A failure they
# do not explain is, without root, taken for sudo's refusal.
apt_failed() {
  local step="$1" status="$2" text unknown
  text="$(cat "$apt_log")"
  case "$text" in
    *"Could not get lock"*|*"Unable to acquire the dpkg frontend lock"*)
      echo "apt-get $step failed: another program holds the package manager's lock (an install or update running?). Run this again once it has finished." >&2 ;;
    *"Temporary failure resolving"*|*"Could not resolve"*|*"Could not connect to"*|*"Unable to connect to"*|\
    *"Network is unreachable"*|*"Connection timed out"*|*"Connection failed"*)
      echo "apt-get $step failed: Debian's archive could not be reached (no network?). Run this again once it can be." >&2 ;;
    *"Unable to locate package"*|*"has no installation candidate"*)
      unknown="$(printf '%s\n' "$text" | sed -nE "s/.*Unable to locate package ([^ ]+).*/\1/p; s/.*Package '([^']+)' has no installation candidate.*/\1/p" |
        sort -u | tr '\n' ' ')"
      echo "apt-get $step failed: apt knows no package ${unknown% }. It needs Debian 12's sources (and an apt-get update with them)." >&2 ;;
    *)
      [ "$(id -u)" -eq 0 ] || needs_root
      echo "apt-get $step failed with status $status: its messages above say why." >&2 ;;
  esac
  exit 1
}

if [ "${#need[@]}" -gt 0 ]; then
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || needs_root
    SUDO=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  run_apt_get update -qq || apt_failed update $?
  run_apt_get install -y -qq --no-install-recommends "${need[@]}" </dev/null || apt_failed install $?
fi

$packages_only && exit 0

# npm packages from each lockfile, when the folder has none yet or the lockfile is newer.
npm_ci() {
  local folder="$here/$1"
  [ -f "$folder/package-lock.json" ] || return 0
  if [ ! -d "$folder/node_modules" ] || [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund)
  fi
}
npm_ci ui                # the interface
npm_ci tests/auth/oidc   # the identity provider that `make run` and the sign-in tests run locally
[ "$road" = test ] && npm_ci tests/e2e
exit 0
