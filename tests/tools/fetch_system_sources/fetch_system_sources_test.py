#!/usr/bin/env python3
"""tools/fetch-system-sources.sh on systems whose apt lists differ, with apt-get, apt-cache,
dpkg-query, dpkg-source and sudo stood in for by scripts that log what they are asked, and
apt's configuration (APT_CONFIG) pointing at a folder of the test's own.

Usage: fetch_system_sources_test.py REPO_ROOT
"""
import os
import subprocess
import sys
import tempfile

repo = sys.argv[1]
SCRIPT = os.path.join(repo, "tools", "fetch-system-sources.sh")

DEBIAN = ("Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n"
          "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n")
OTHER = ("Types: deb\nURIs: https://deb.example.org/tools\nSuites: stable\nComponents: main\n"
         "Signed-By: /usr/share/keyrings/example.gpg\n")

# The stand-ins. apt-cache knows the source packages' versions only once an update has run.
STUBS = {
    "dpkg-query": """case "$*" in
  *libsimdjson-dev*) echo "installed simdjson 3.0.1-1 3.0.1" ;;
  *libharfbuzz-dev*) echo "installed harfbuzz 6.0.0+dfsg-3 6.0.0+dfsg" ;;
esac""",
    "apt-get": """echo "apt-get $*" >>"$LOG"
case "$1" in update) touch "$STATE/updated" ;; source) touch x.dsc ;; esac""",
    "apt-cache": """[ -f "$STATE/updated" ] || exit 0
case "$*" in
  *simdjson*) printf 'Package: simdjson\\nVersion: 3.0.1-1\\n' ;;
  *harfbuzz*) printf 'Package: harfbuzz\\nVersion: 6.0.0+dfsg-3\\n' ;;
esac""",
    "dpkg-source": 'echo "dpkg-source $*" >>"$LOG"; mkdir -p "${@: -1}"',
    "sudo": 'exec "$@"',
}

# Each case: the files of the apt folder and of the sources folder before the run, then the
# list the run must leave (its name, texts it must hold, texts it must not), and whether it
# must read the indexes again.
CASES = [
    ("a system with sources.list alone",
     {"sources.list": "deb http://deb.debian.org/debian bookworm main\n"}, {},
     ("brindlex-sources.list", ["deb-src http://deb.debian.org/debian bookworm main"], []), True),
    ("two deb822 files, the Debian one ending without a blank line",
     {"sources.list.d/debian.sources": DEBIAN, "sources.list.d/other.sources": OTHER}, {},
     ("brindlex-sources.sources", ["Types: deb-src", "deb.debian.org"], ["example"]), True),
    ("its list added by a run whose update failed (no network then)",
     {"sources.list.d/debian.sources": DEBIAN,
      "sources.list.d/brindlex-sources.sources": DEBIAN.replace("Types: deb", "Types: deb-src")}, {},
     ("brindlex-sources.sources", ["Types: deb-src"], []), True),
    ("both sources unpacked already",
     {"sources.list.d/debian.sources": DEBIAN},
     {"simdjson-3.0.1/.brindlex-unpacked": "", "harfbuzz-6.0.0/.brindlex-unpacked": ""},
     (None, [], []), False),
]


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)


def run(case):
    name, apt_files, unpacked, (list_name, present, absent), updates = case
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        etc, sources, stubs, state = (os.path.join(scratch, d) for d in ("etc", "src", "bin", "state"))
        for folder in (etc + "/apt.conf.d", etc + "/sources.list.d", sources, stubs, state):
            os.makedirs(folder, exist_ok=True)
        write(etc, apt_files)
        write(sources, unpacked)
        for stub, body in STUBS.items():
            write(stubs, {stub: "#!/bin/bash\n" + body + "\n"})
            os.chmod(os.path.join(stubs, stub), 0o755)
        write(scratch, {"apt.conf": f'Dir::Etc "{etc}";\n'})
        log = os.path.join(scratch, "log")
        env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"], APT_CONFIG=scratch + "/apt.conf",
                   BRINDLEX_SYSTEM_SOURCES=sources, LOG=log, STATE=state, TMPDIR=scratch)
        done = subprocess.run(["bash", SCRIPT], env=env, capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            failures.append(f"exit {done.returncode}: {done.stderr}")
        calls = open(log).read() if os.path.exists(log) else ""
        if ("apt-get update" in calls) != updates:
            failures.append(f"update {'not ' if updates else ''}run: {calls}")
        if list_name:
            path = os.path.join(etc, "sources.list.d", list_name)
            text = open(path).read() if os.path.exists(path) else None
            if text is None:
                failures.append(f"no {list_name}: {os.listdir(os.path.dirname(path))}")
            else:
                failures += [f"{list_name} lacks {p!r}: {text}" for p in present if p not in text]
                failures += [f"{list_name} holds {a!r}: {text}" for a in absent if a in text]
            for folder in ("simdjson-3.0.1", "harfbuzz-6.0.0"):
                if not os.path.exists(os.path.join(sources, folder, ".brindlex-unpacked")):
                    failures.append(f"{folder} not unpacked: {done.stderr}")
    return [f"{name}: {f}" for f in failures]


failures = [f for case in CASES for f in run(case)]
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
