#!/usr/bin/env bash
# Fails when any tracked C++ file differs from what clang-format (Debian's, with .clang-format) writes.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-$(command -v clang-format || command -v clang-format-14)}
git ls-files -z '*.cpp' '*.hpp' '*.h' | xargs -0 "$format" --dry-run -Werror
