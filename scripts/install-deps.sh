#!/usr/bin/env bash
# Installs the Debian packages this project builds and runs with; only what is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    qtbase5-dev qttools5-dev-tools qttools5-dev qttranslations5-l10n
    libsqlite3-dev sqlite3 libcrypt-dev zlib1g-dev
    libfreexl-dev libquazip1-qt5-dev
    libsodium-dev libexpat1-dev libxcb1-dev python3-xlwt python3-openpyxl
    poppler-utils xvfb xauth openbox
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
