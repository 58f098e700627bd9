#!/usr/bin/env bash
# Installs the Debian packages Orvana needs to build, run and test, when they are missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libx11-dev libxcb1-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    libhpdf-dev libcurl4-openssl-dev libcups2-dev libssl-dev cups cups-filters
    libpoppler-qt6-dev poppler-utils qt6-charts-dev libqt6opengl6-dev espeak-ng sox
    xvfb xauth imagemagick fonts-dejavu-core python3-aiosmtpd openssl ca-certificates
    xdotool python3-pyatspi at-spi2-core dbus-daemon
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
