#!/usr/bin/env python3
"""tools/clang_tidy_files.py's cache of clean files, on a one-unit project built by ninja.

A verdict may be reused only while what the unit reads is what it read when found clean. The
build's record of a unit's includes is as of its last build: a header edited since may include
one the record doesn't name, so a verdict kept then must not be reused once that one changes.

Usage: clang_tidy_cache_test.py REPO_ROOT CLANG_TIDY NINJA CXX
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

repo, clang_tidy, ninja, cxx = sys.argv[1:5]
SCRIPT = os.path.join(repo, "tools", "clang_tidy_files.py")
CLEAN = "inline int g() { return 0; }\n"
FINDING = "inline int g(int a) {\n  if (a) return 1;\n  return 0;\n}\n"  # no braces: a finding

# Each case: the edits made after the build, in turn, with clang-tidy run after each and what
# that run must say (exit status, and a text of its output).
CASES = [
    ("an unchanged unit is taken from the cache",
     [({}, 0, "clean in"), ({}, 0, "unchanged, clean before")]),
    ("a header the build never saw included is read again once it changes",
     [({}, 0, "clean in"),
      ({"host/h.hpp": '#pragma once\n#include "host/n.hpp"\n', "host/n.hpp": "#pragma once\n" + CLEAN}, 0, "clean"),
      ({"host/n.hpp": "#pragma once\n" + FINDING}, 1, "readability-braces-around-statements")]),
]


def write(root, files, edited=False):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
        if edited:
            # Later than the build, whatever the granularity of the file system's clock.
            os.utime(path, (time.time() + 60, time.time() + 60))


def project(root):
    write(root, {
        ".clang-tidy": "Checks: '-*,readability-braces-around-statements'\nWarningsAsErrors: ''\n",
        "host/a.cpp": '#include "host/h.hpp"\nint main() { return 0; }\n',
        "host/h.hpp": "#pragma once\n" + CLEAN,
    })
    build = os.path.join(root, "build")
    os.makedirs(build)
    command = [cxx, "-I" + root, "-c", os.path.join(root, "host/a.cpp"), "-o", "a.o"]
    with open(os.path.join(build, "build.ninja"), "w") as out:
        out.write(f"rule cxx\n  command = {' '.join(command[:-2])} -MD -MF $out.d -o $out\n"
                  "  deps = gcc\n  depfile = $out.d\n"
                  f"build a.o: cxx {os.path.join(root, 'host/a.cpp')}\n")
    with open(os.path.join(build, "compile_commands.json"), "w") as out:
        json.dump([{"directory": build, "file": os.path.join(root, "host/a.cpp"), "output": "a.o",
                    "arguments": command}], out)
    subprocess.run([ninja, "-C", build], check=True, capture_output=True)


def main():
    failures = 0
    for title, steps in CASES:
        root = tempfile.mkdtemp(prefix="tidy-cache-")
        try:
            project(root)
            for step, (edits, status, said) in enumerate(steps, 1):
                write(root, edits, edited=True)
                run = subprocess.run([sys.executable, SCRIPT, "--build", "build", "--clang-tidy", clang_tidy,
                                      "--jobs", "1", "--cache", os.path.join(root, "cache")],
                                     cwd=root, capture_output=True, text=True)
                output = run.stdout + run.stderr
                if run.returncode != status or said not in output:
                    failures += 1
                    print(f"FAILED: {title}, run {step}: wanted exit {status} saying {said!r}, got exit "
                          f"{run.returncode}:\n{output}")
                    break
        finally:
            shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
