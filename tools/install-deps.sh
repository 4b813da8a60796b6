#!/usr/bin/env bash
# Installs the Debian packages this project needs, only those missing; fetches nothing when
# everything is there. Runs apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimdjson-dev libicu-dev libxxhash-dev libboost1.81-dev
  nlohmann-json3-dev
  libcli11-dev libfreetype-dev libharfbuzz-dev
  libssl-dev libnghttp2-dev
  fonts-dejavu-core fonts-droid-fallback fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk
  clang-14 libclang-rt-14-dev clang-format clang-tidy
  chromium
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
# Node.js with npm drives the browser tests; any installed Node.js (with its npm) will do.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "installing missing packages: ${missing[*]}" >&2
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
