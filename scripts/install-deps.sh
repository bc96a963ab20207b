#!/usr/bin/env bash
# Installs what Pelmora needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ca-certificates curl openssl
  libsqlite3-dev libcurl4-openssl-dev libasio-dev nlohmann-json3-dev libssl-dev libfmt-dev
  libicu-dev libxml2-dev libpcre2-dev libzip-dev liblzma-dev libzstd-dev libbz2-dev
  libcld2-dev libbrotli-dev libgtest-dev libgmock-dev libcpp-httplib-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev libepoxy-dev
  webkit2gtk-driver xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools valgrind
  desktop-file-utils xdg-utils
  chromium fonts-dejavu-core fonts-noto-cjk fonts-noto-color-emoji
  clang libclang-rt-14-dev
  zlib1g-dev p7zip-full libreoffice-writer-nogui
  # Faces the PDF report ships for what its own faces lack (ui/src/pdf/fallbackFontFiles.ts),
  # and poppler's tools, with which its tests read the PDFs back.
  fonts-dejavu-extra fonts-droid-fallback fonts-nanum poppler-utils
  # The PDF report's faces for Hebrew, Arabic, Devanagari and Thai, which the
  # interface build takes from here (ui/src/pdf/fallbackFontFiles.ts).
  fonts-noto-core
  # Only for remaking the committed heading fonts (ui/scripts/make-heading-fonts.py).
  python3-fonttools python3-brotli fonts-sil-charis
)

need=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done

# Node.js: the machine may already carry its own build (with npm inside); only add Debian's when none is there.
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)

if [ "${#need[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" </dev/null
fi

# The interface's own packages, from its lockfile.
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -f "$here/ui/package-lock.json" ]; then
  if [ ! -d "$here/ui/node_modules" ] || [ "$here/ui/package-lock.json" -nt "$here/ui/node_modules/.package-lock.json" ]; then
    (cd "$here/ui" && npm ci --no-audit --no-fund)
  fi
fi
if [ -f "$here/tests/e2e/package-lock.json" ]; then
  if [ ! -d "$here/tests/e2e/node_modules" ] || [ "$here/tests/e2e/package-lock.json" -nt "$here/tests/e2e/node_modules/.package-lock.json" ]; then
    (cd "$here/tests/e2e" && npm ci --no-audit --no-fund)
  fi
fi
# The identity provider that the sign-in tests run locally.
if [ -f "$here/tests/auth/oidc/package-lock.json" ]; then
  if [ ! -d "$here/tests/auth/oidc/node_modules" ] || [ "$here/tests/auth/oidc/package-lock.json" -nt "$here/tests/auth/oidc/node_modules/.package-lock.json" ]; then
    (cd "$here/tests/auth/oidc" && npm ci --no-audit --no-fund)
  fi
fi
