#!/usr/bin/env bash
# clang-tidy (Debian's, with .clang-tidy) over every source of the dev build's compile database,
# in parallel, saying how far it is; any finding fails, listed once each as
# file:line:col: check: message (full output in BUILD_DIR/clang-tidy.log).
#
# A file found clean is remembered, keyed by its contents and those of every header it includes
# (as the build last saw them: none may be newer than the unit's object), its compile flags,
# .clang-tidy and clang-tidy's version, so an unchanged file isn't checked again on this machine.
# The cache lives in BRINDLEX_TIDY_CACHE (default ~/.cache/brindlex/clang-tidy);
# BRINDLEX_TIDY_CACHE=off checks every file.
#
# Usage: tools/run-clang-tidy.sh [BUILD_DIR] [FILE...]   (default build/dev; FILEs limit the run;
# TIDY_JOBS=N runs N at once instead of one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
[ $# -gt 0 ] && shift
[ -f "$build/compile_commands.json" ] || {
  echo "no $build/compile_commands.json: configure the dev preset first" >&2
  exit 2
}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
exec python3 tools/clang_tidy_files.py --build "$build" --clang-tidy "$tidy" \
  --jobs "${TIDY_JOBS:-$(nproc)}" --cache "${BRINDLEX_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlex/clang-tidy}" \
  "$@"
