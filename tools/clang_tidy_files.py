#!/usr/bin/env python3
"""clang-tidy over the compile database's sources of ours, in parallel, with a cache of clean files.

Run through tools/run-clang-tidy.sh, which says what the options are.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

OURS = ("platform", "extension", "host", "tests", "bench", "fuzz")

# clang 14 reads the g++ build's commands: its own name for the language level, no g++-only
# options, no -Werror of its own (only the checks decide), and no precompiled header (g++'s
# format; every file includes what it uses anyway).
GCC_ONLY = re.compile(r"-Werror|-fcoroutines|-fconcepts-diagnostics-depth=.*|-fno-gnu-unique|"
                      r"-fmax-errors=.*|-fimplicit-constexpr|-fcontracts|-fanalyzer|-Winvalid-pch")
FINDING = re.compile(r"^(/[^:]+):([0-9]+):([0-9]+): (?:warning|error): (.*) \[([^],]+)[^]]*\]$")
ANSI = re.compile(r"\x1b\[[0-9;]*m")


def clang_arguments(arguments):
    kept = []
    skip_next = False
    for index, argument in enumerate(arguments):
        if skip_next:
            skip_next = False
            continue
        if argument == "-include" and index + 1 < len(arguments) and arguments[index + 1].endswith("cmake_pch.hxx"):
            skip_next = True
            continue
        if GCC_ONLY.fullmatch(argument):
            continue
        if re.fullmatch(r"-std=(c|gnu)\+\+2[3b]", argument):
            argument = "-std=c++2b"
        kept.append(argument)
    return kept


def ninja_dependencies(build):
    """Each object's inputs as the last build recorded them: {object path: [file, ...]}."""
    try:
        listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                                 check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    dependencies = {}
    current = None
    for line in listing.splitlines():
        if line and not line[0].isspace():
            current = line.split(":", 1)[0]
            # A stale record (the object or a header changed since) says nothing reliable.
            dependencies[current] = None if "STALE" in line else []
        elif line.strip() and current is not None and dependencies[current] is not None:
            dependencies[current].append(line.strip())
    return dependencies


class ContentHashes:
    def __init__(self):
        self.known = {}
        self.stamps = {}

    def changed_since(self, path, time):
        """Whether the file was modified after `time` (or is gone)."""
        if path not in self.stamps:
            try:
                self.stamps[path] = os.path.getmtime(path)
            except OSError:
                self.stamps[path] = float("inf")
        return self.stamps[path] > time

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as file:
                    self.known[path] = hashlib.sha256(file.read()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--clang-tidy", required=True)
    parser.add_argument("--jobs", type=int, required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("files", nargs="*")
    options = parser.parse_args()

    root = os.getcwd()
    build = os.path.abspath(options.build)
    ours = re.compile("^" + re.escape(root) + "/(" + "|".join(OURS) + ")/")
    wanted = {os.path.abspath(f) for f in options.files}
    entries = []
    seen = set()
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = os.path.abspath(os.path.join(entry["directory"], entry["file"]))
        if not ours.match(path) or path in seen or (wanted and path not in wanted):
            continue
        seen.add(path)
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        output = entry.get("output") or next((arguments[i + 1] for i, a in enumerate(arguments[:-1]) if a == "-o"),
                                             None)
        entries.append(dict(directory=entry["directory"], file=path, output=output,
                            arguments=clang_arguments(arguments)))
    if not entries:
        print("clang-tidy: no files of ours in " + options.build + "/compile_commands.json", file=sys.stderr)
        return 2

    tidy_version = subprocess.run([options.clang_tidy, "--version"], capture_output=True, text=True).stdout
    config = open(".clang-tidy", "rb").read()
    extra = [f"-header-filter=^{root}/({'|'.join(OURS)})/",
             f"-extra-arg=-isystem{root}/tools/clang-tidy-compat",
             f"-extra-arg=-isystem{root}/cmake/compat",
             "-extra-arg=-Wno-unknown-warning-option"]
    # The headers only clang reads (the folders above) never show in the build's records of what
    # each unit includes, so they count whole.
    compat = hashlib.sha256()
    for folder in ("tools/clang-tidy-compat", "cmake/compat"):
        for directory, _, names in sorted(os.walk(folder)):
            for name in sorted(names):
                path = os.path.join(directory, name)
                compat.update(path.encode() + b"\0" + open(path, "rb").read() + b"\0")
    use_cache = options.cache != "off"
    if use_cache:
        os.makedirs(options.cache, exist_ok=True)
    dependencies = ninja_dependencies(build) if use_cache else {}
    hashes = ContentHashes()

    def cache_key(entry):
        if not use_cache or not entry["output"]:
            return None
        inputs = dependencies.get(entry["output"])
        if not inputs:
            return None
        paths = [os.path.normpath(os.path.join(entry["directory"], path)) for path in [entry["file"]] + sorted(inputs)]
        paths = [path for path in paths if not path.endswith((".gch", "cmake_pch.hxx"))]
        # The record holds only while nothing it names is newer than the object built from it: a
        # source or header edited since may include a header the record doesn't name.
        try:
            built = os.path.getmtime(os.path.join(build, entry["output"]))
        except OSError:
            return None
        if any(hashes.changed_since(path, built) for path in paths):
            return None
        key = hashlib.sha256()
        # Paths inside this clone count relative to it, so clones on one machine share the cache.
        for part in (tidy_version, config, " ".join(entry["arguments"]).replace(root, "<root>"),
                     " ".join(extra).replace(root, "<root>"), compat.hexdigest()):
            key.update(part.encode() if isinstance(part, str) else part)
            key.update(b"\0")
        for path in paths:
            key.update(path.replace(root, "<root>").encode() + b"\0" + hashes.of(path).encode() + b"\0")
        return key.hexdigest()

    work = tempfile.mkdtemp(prefix="clang-tidy-")
    database = [dict(directory=e["directory"], file=e["file"], arguments=e["arguments"]) for e in entries]
    json.dump(database, open(os.path.join(work, "compile_commands.json"), "w"))

    def check(entry):
        key = cache_key(entry)
        if key and os.path.exists(os.path.join(options.cache, key)):
            return entry, key, None, 0, 0.0
        started = time.monotonic()
        result = subprocess.run([options.clang_tidy, "-p", work, "--quiet", *extra, entry["file"]],
                                capture_output=True, text=True)
        return entry, key, result.stdout + result.stderr, result.returncode, time.monotonic() - started

    total = len(entries)
    width = len(str(total))
    log_path = os.path.join(build, "clang-tidy.log")
    findings = set()
    failures = []
    cached = 0
    started = time.monotonic()
    with open(log_path, "w") as log, concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        running = [pool.submit(check, entry) for entry in entries]
        for done, future in enumerate(concurrent.futures.as_completed(running), 1):
            entry, key, output, status, seconds = future.result()
            name = os.path.relpath(entry["file"], root)
            if output is None:
                cached += 1
                print(f"[{done:>{width}}/{total}] {name}: unchanged, clean before", flush=True)
                continue
            log.write(f"== {name}\n{output}")
            found = set()
            for line in ANSI.sub("", output).splitlines():
                match = FINDING.match(line)
                if match:
                    path, line_number, column, message, check_name = match.groups()
                    found.add((os.path.relpath(path, root), int(line_number), int(column), check_name, message))
            findings |= found
            if found:
                verdict = f"{len(found)} findings"
            elif status != 0:
                verdict = f"clang-tidy failed (exit {status})"
                failures.append((name, output))
            else:
                verdict = "clean"
                if key:
                    open(os.path.join(options.cache, key), "w").close()
            print(f"[{done:>{width}}/{total}] {name}: {verdict} in {seconds:.1f} s", flush=True)

    elapsed = time.monotonic() - started
    if findings:
        for path, line_number, column, check_name, message in sorted(findings):
            print(f"{path}:{line_number}:{column}: {check_name}: {message}")
        print(f"clang-tidy: {len(findings)} findings (full output in {log_path})", file=sys.stderr)
        return 1
    if failures:
        name, output = failures[0]
        print(f"clang-tidy failed without a finding on {len(failures)} files, first {name}:", file=sys.stderr)
        print("\n".join(output.splitlines()[-40:]), file=sys.stderr)
        return 1
    print(f"clang-tidy: no findings in {total} files ({cached} unchanged since a clean check) "
          f"in {elapsed:.0f} s with {options.jobs} at once")
    return 0


if __name__ == "__main__":
    sys.exit(main())
