#!/usr/bin/env bash
# Installs the Debian packages this project needs, only those missing; fetches nothing when
# everything is there. Runs apt-get as root, through sudo otherwise.
#
#   tools/install-deps.sh [build|test|all|sources]   (default all)
#
# build: what configuring and building needs (compiler, CMake, Ninja, the libraries, the fonts
#        the drawings are measured in, GoogleTest and Google Benchmark, which configuring finds);
#        enough for `make preview`.
# test:  build, and Chromium with Node.js for the browser tests, curl for the README's test.
# all:   test, and the CI's tools: clang 14 with libFuzzer, clang-format, clang-tidy.
# sources: Debian's sources of the installed simdjson and HarfBuzz, which Debian ships as shared
#        libraries alone, unpacked into $BRINDLEX_SYSTEM_SOURCES (/usr/local/src/brindlex), where
#        an optimised build finds them and compiles them in, for the quick starts of
#        brindlex-widgets and brindlex-host (cmake/BrindlexSystemSources.cmake). Adds a deb-src
#        list of its own for the system's suites; without it, those builds load the shared ones.
set -euo pipefail

group=${1:-all}
case "$group" in build | test | all | sources) ;; *)
  echo "usage: tools/install-deps.sh [build|test|all|sources] (got \"$group\")" >&2
  exit 2
  ;;
esac

if [ "$group" = sources ]; then
  exec "$(dirname "$0")/fetch-system-sources.sh"
fi

packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libsimdjson-dev libicu-dev libxxhash-dev libboost1.81-dev
  nlohmann-json3-dev
  libcli11-dev libfreetype-dev libharfbuzz-dev
  libssl-dev libnghttp2-dev
  fonts-dejavu-core fonts-droid-fallback fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk
)
# The browser tests' Chromium; curl for the README's push lines, which its test runs.
browser_packages=(
  chromium curl
)
ci_packages=(
  clang-14 libclang-rt-14-dev clang-format clang-tidy
)
[ "$group" = build ] || packages+=("${browser_packages[@]}")
[ "$group" = all ] && packages+=("${ci_packages[@]}")

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
# Node.js with npm drives the browser tests; any installed Node.js (with its npm) will do.
if [ "$group" != build ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps ($group): all ${#packages[@]} Debian packages present" >&2
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "deps ($group): installing the missing Debian packages: ${missing[*]}" >&2
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
