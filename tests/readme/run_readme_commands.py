#!/usr/bin/env python3
"""Runs every command line of README.md as written, in the order written, so the README can't rot.

The commands are the README's code blocks: every indented block, and every fenced block tagged
sh, shell, bash or console (a fenced block tagged otherwise, like the layer drawing's `text`, is
not a command). A line ending in a backslash, a pipe or && continues on the next. They run one after another
in one bash (so an `export` holds for the lines after it), with pipefail, from a scratch folder
that looks like the source tree: every top-level entry of the source is linked there, except
`build/`, which holds only `build/dev`, linked to this build. So the commands read the sources,
examples and this build as written, and what they write (`build/preview`, `build/approved`)
lands in the scratch folder.

What is not run as written, and why:
  - The build and test drivers would build or test this very tree from inside its own test run,
    so they are checked instead of run: `make T` runs as `make -n T` (the target exists and its
    recipe expands), `cmake --build ...` gets `-- -t targets` (the preset's build folder is
    there and Ninja reads it), `ctest ...` gets `-N`
    and must list a test, `cmake --preset P` must name a preset `cmake --list-presets` shows.
  - A command starting the simulator (`brindlex-host simulate`) is started in the background,
    and the test waits (with a deadline) for the address and token it prints. Placeholders in
    later lines take what it printed (PLACEHOLDERS below): <port> its port, <token> its token,
    <door port>, <ca.pem>, <.p8>, <key id> and <team id> its push door's. A placeholder the test
    doesn't know fails the test, naming the line. (Placeholders stand outside single quotes.)
  - A `#` comment ends a line as the shell reads it.
A line fails the test when its exit status isn't 0; the test names the README line.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

COMMAND_FENCES = {"sh", "shell", "bash", "console"}
# Each placeholder: the shell variable it becomes, and the sed expression that finds its value in
# what the simulator prints at start.
PLACEHOLDERS = {
    "<port>": ("README_PORT", r"s#^Brindlex simulator: http://127.0.0.1:\([0-9]*\)/$#\1#p"),
    "<token>": ("README_TOKEN", r"s/^Brindlex simulator token: //p"),
    "<door port>": ("README_DOOR_PORT", r"s#^Brindlex push door: https://localhost:\([0-9]*\)/.*#\1#p"),
    "<ca.pem>": ("README_CA", r"s/^Brindlex push door CA: //p"),
    "<.p8>": ("README_KEY", r"s/^Brindlex push key: \([^ ]*\) .*/\1/p"),
    "<key id>": ("README_KEY_ID", r"s/^Brindlex push key: .*(key id \([^,]*\),.*/\1/p"),
    "<team id>": ("README_TEAM_ID", r"s/^Brindlex push key: .*team id \([^)]*\)).*/\1/p"),
}
SIMULATOR_DEADLINE_SECONDS = 30


def readme_commands(text):
    """(line number, command) for each command of the README, continuations joined."""
    commands = []
    lines = text.split("\n")
    fence = None
    previous_blank = True
    in_indented = False
    pending = None
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if fence is not None:
            if stripped.startswith("```"):
                fence = None
            elif fence in COMMAND_FENCES:
                pending = add_line(commands, pending, number, line)
            previous_blank = False
            continue
        if stripped.startswith("```"):
            fence = stripped[3:].strip().split(" ")[0].lower()
            in_indented = False
            continue
        if line.startswith("    ") and (previous_blank or in_indented) and stripped:
            in_indented = True
            pending = add_line(commands, pending, number, line[4:])
        elif not stripped:
            pass  # a blank line neither starts nor ends an indented block
        else:
            in_indented = False
        previous_blank = not stripped
    return commands


def add_line(commands, pending, number, line):
    if pending is not None:
        commands[-1] = (commands[-1][0], commands[-1][1] + "\n" + line)
    else:
        commands.append((number, line))
    # A line ending in a backslash, a pipe or && goes on on the next.
    return True if line.rstrip().endswith(("\\", "|", "&&")) else None


def without_comment(command):
    """The command without a trailing `# comment` outside quotes (good enough for the README)."""
    quote = None
    for index, char in enumerate(command):
        if quote:
            if char == quote:
                quote = None
        elif char in "'\"":
            quote = char
        elif char == "#" and (index == 0 or command[index - 1] in " \t"):
            return command[:index].rstrip()
    return command


def checked_form(command):
    """The form a build or test driver runs in, or None when the command runs as written."""
    parts = [part.strip() for part in command.split("&&")]
    changed = False
    checked = []
    for part in parts:
        words = part.split()
        if words[:1] == ["make"]:
            part = "make -n " + " ".join(words[1:])
            changed = True
        elif words[:2] == ["cmake", "--build"]:
            # Ninja lists the targets (no build, and no regeneration under the other tests' feet).
            part = part + " -- -t targets >/dev/null"
            changed = True
        elif words[:2] == ["cmake", "--preset"] and len(words) == 3:
            part = f"cmake --list-presets | grep -q '\"{words[2]}\"'"
            changed = True
        elif words[:1] == ["ctest"]:
            part = part + " -N | grep -Eq 'Total Tests: [1-9]'"
            changed = True
        checked.append(part)
    return " && ".join(checked) if changed else None


def script_of(commands):
    used = sorted({p for _, command in commands for p in PLACEHOLDERS if p in without_comment(command)})
    parse = [f"    {PLACEHOLDERS[p][0]}=$(sed -n {shell_quote(PLACEHOLDERS[p][1])} simulator.log | head -n 1)"
             for p in used]
    ready = " && ".join(f'[ -n "${PLACEHOLDERS[p][0]}" ]' for p in used) or "true"
    out = ["set -o pipefail",
           "trap 'if [ -n \"${README_SIMULATOR:-}\" ]; then kill \"$README_SIMULATOR\" 2>/dev/null; fi' EXIT",
           "wait_for_simulator() {",
           f"  local deadline=$((SECONDS + {SIMULATOR_DEADLINE_SECONDS}))",
           "  while true; do",
           *parse,
           f"    if {ready}; then return 0; fi",
           "    if ! kill -0 \"$README_SIMULATOR\" 2>/dev/null || [ $SECONDS -ge $deadline ]; then",
           "      echo 'the simulator did not print all the README uses:' >&2; cat simulator.log >&2; return 1",
           "    fi",
           "    sleep 0.1",
           "  done",
           "}"]
    for number, command in commands:
        command = without_comment(command)
        if not command.strip():
            continue
        unknown = [p for p in re.findall(r"<[a-z][a-z0-9 _-]*>", command) if p not in PLACEHOLDERS]
        if unknown:
            raise SystemExit(f"README.md:{number}: {unknown[0]} is a placeholder this test doesn't know; "
                             f"give it a value in PLACEHOLDERS in {os.path.relpath(__file__)}")
        for placeholder, (variable, _) in PLACEHOLDERS.items():
            command = command.replace(placeholder, "${" + variable + "}")
        if re.search(r"\bbrindlex-host simulate\b", command):
            run = command + " >simulator.log 2>&1 &\nREADME_SIMULATOR=$!\nwait_for_simulator"
        else:
            run = checked_form(command) or command
        shown = command.replace("\n", "\n    ")
        out.append(f"echo {shell_quote('== README.md:' + str(number) + ': ' + shown)}")
        out.append(f"{{\n{run}\n}}")
        out.append(f"status=$?; if [ $status -ne 0 ]; then "
                   f"echo {shell_quote(f'README.md:{number} failed')}\" (exit $status)\" >&2; exit 1; fi")
    return "\n".join(out) + "\n"


def shell_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: run_readme_commands.py SOURCE_DIR BUILD_DIR")
    source, build = (os.path.abspath(path) for path in sys.argv[1:])
    commands = readme_commands(open(os.path.join(source, "README.md"), encoding="utf-8").read())
    if not commands:
        raise SystemExit("README.md: no command lines found")
    scratch = tempfile.mkdtemp(prefix="readme-commands-")
    try:
        for entry in os.listdir(source):
            if entry not in ("build", ".git"):
                os.symlink(os.path.join(source, entry), os.path.join(scratch, entry))
        os.makedirs(os.path.join(scratch, "build"))
        os.symlink(build, os.path.join(scratch, "build", "dev"))
        script = script_of(commands)
        result = subprocess.run(["bash", "-c", script], cwd=scratch)
        if result.returncode == 0:
            print(f"all {len(commands)} README command lines ran")
        return result.returncode
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
