#!/usr/bin/env bash
# clang-tidy (Debian's, with .clang-tidy) over every source of the dev build, in parallel; any
# finding fails, listed once each as file:line:col: check: message (full output in BUILD_DIR).
# Usage: tools/run-clang-tidy.sh [BUILD_DIR]   (default build/dev, configured first;
# TIDY_JOBS=N runs N at once instead of one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/dev}
[ -f "$build/compile_commands.json" ] || {
  echo "no $build/compile_commands.json: configure the dev preset first" >&2
  exit 2
}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
log="$build/clang-tidy.log"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# clang 14 reads the g++ build's commands: its own name for the language level, no g++-only
# options, no -Werror of its own (only the checks decide), and no word on g++-only warnings.
# Generated files are not ours.
python3 - "$build/compile_commands.json" "$work/compile_commands.json" "$root" <<'EOF'
import json, re, shlex, sys
source, target, root = sys.argv[1:]
gcc_only = re.compile(r"-Werror|-fcoroutines|-fconcepts-diagnostics-depth=.*|-fno-gnu-unique|"
                      r"-fmax-errors=.*|-fimplicit-constexpr|-fcontracts|-fanalyzer")
ours = re.compile("^" + re.escape(root) + "/(platform|extension|host|tests|bench|fuzz)/")
entries = []
for entry in json.load(open(source)):
    if not ours.match(entry["file"]):
        continue
    arguments = entry.pop("arguments", None) or shlex.split(entry.pop("command"))
    arguments = ["-std=c++2b" if re.fullmatch(r"-std=(c|gnu)\+\+2[3b]", a) else a
                 for a in arguments if not gcc_only.fullmatch(a)]
    entries.append(dict(entry, arguments=arguments))
json.dump(entries, open(target, "w"), indent=1)
EOF

# Shims for what libstdc++ 12 hides from clang 14: std::expected (the build's own fallback)
# and std::source_location.
status=0
"$runner" -quiet -p "$work" -j "${TIDY_JOBS:-$(nproc)}" -clang-tidy-binary "$tidy" \
  -header-filter="^$root/(platform|extension|host|tests|bench|fuzz)/" \
  -extra-arg=-isystem"$root/tools/clang-tidy-compat" \
  -extra-arg=-isystem"$root/cmake/compat" \
  -extra-arg=-Wno-unknown-warning-option \
  >"$log" 2>&1 || status=$?

# Each finding once (a header's is reported by every unit that includes it), paths relative.
findings=$(sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/[^:]+:[0-9]+:[0-9]+: (warning|error): .* \[[^]]+\]$' |
  sed -E "s#^$root/##; s#: (warning|error): (.*) \[([^],]+)[^]]*\]\$#: \3: \2#" | sort -u | sort -t: -k1,1 -k2,2n -k3,3n || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(wc -l <<<"$findings") findings (full output in $log)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "clang-tidy failed without a finding; see $log" >&2
  tail -n 40 "$log" >&2
  exit "$status"
fi
echo "clang-tidy: no findings in $(grep -c '"file"' "$work/compile_commands.json") files"
