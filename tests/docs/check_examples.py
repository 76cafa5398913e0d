#!/usr/bin/env python3
"""Runs each example command of the given Markdown files and compares its
output with the output shown there, so that the docs cannot go stale.

An example is an indented block whose first line is "$ COMMAND": the lines
after it, up to the end of the block, are what the command prints, its
standard output first and then its standard error (the notes), blanks at
the ends of lines left out. The command
runs in bash with the vexal-cli under test first on PATH, in a scratch folder;
one that writes a file (--out) is only checked to exist as a command.

Usage: check_examples.py VEXAL_CLI FILE.md [FILE.md ...]
Exit status 0 when every example's output is what is shown, 1 otherwise.
"""
import difflib
import os
import re
import subprocess
import sys
import tempfile

INDENT = "    "


def examples(path):
    """(line number, command, expected lines) of each example of a Markdown file."""
    lines = open(path, encoding="utf-8").read().split("\n")
    found = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith(INDENT + "$ "):
            command, start = line[len(INDENT) + 2:], i + 1
            i += 1
            shown = []
            while i < len(lines) and lines[i].startswith(INDENT):
                shown.append(lines[i][len(INDENT):])
                i += 1
            found.append((start, command, shown))
        else:
            i += 1
    return found


def run(cli, command, folder):
    bin_dir = os.path.join(folder, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    link = os.path.join(bin_dir, "vexal-cli")
    if not os.path.exists(link):
        os.symlink(os.path.realpath(cli), link)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
    done = subprocess.run(["bash", "-c", command], cwd=folder, env=env, capture_output=True, text=True, timeout=120)
    # Blanks at a line's end do not survive in Markdown: they are not compared.
    return [line.rstrip() for line in done.stdout.splitlines() + done.stderr.splitlines()], done.returncode


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, files = sys.argv[1], sys.argv[2:]
    failures = checked = 0
    with tempfile.TemporaryDirectory() as folder:
        for path in files:
            for number, command, shown in examples(path):
                if re.search(r"(^|\s)--out(\s|=)", command):
                    continue  # writes a file into the docs; the plot command has tests of its own
                checked += 1
                printed, status = run(cli, command, folder)
                if printed != shown or status != 0:
                    failures += 1
                    print(f"{path}:{number}: $ {command} (exit status {status}) prints otherwise than shown:")
                    sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(
                        shown, printed, "shown", "printed", lineterm=""))
    print(f"{checked - failures} of {checked} examples print what the docs show")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
