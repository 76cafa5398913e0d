#!/usr/bin/python3
"""`pip install --no-build-isolation .` as the docs tell it, offline, into a
fresh virtual environment, then `import vexal` there as a user would: from
outside the source tree, with no PYTHONPATH, no VEXAL_PROGRAM_FOLDER and no
per-user folder. The installed package must give its version, the value the
build's module gives, and the program folder it carries (vexal/data).

    pip_install.py SOURCE_DIR VERSION BUILD_MODULE_DIR

The source tree is copied (without build trees and the repository) into a
temporary folder and built there, so that nothing is written into it; the
temporary folder is removed after. VEXAL_BUILD_JOBS, when set, is how many
sources are compiled at once.
"""
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(sys.argv[1]).resolve()

PROBE = """
import json, vexal
print(json.dumps({"file": vexal.__file__, "version": vexal.__version__,
                  "fe_6_4": vexal.mac("Fe", 6.4), "folder": vexal.program_folder()}))
"""


def not_source(folder, names):
    """What of a folder is no source: the repository, byte code, what
    setuptools leaves (egg-info) and build trees (CMake's, build*/)."""
    base = pathlib.Path(folder)
    return [n for n in names
            if n in (".git", "__pycache__") or n.endswith(".egg-info") or (base / n / "CMakeCache.txt").exists()
            or (base == SOURCE and n.startswith("build") and (base / n).is_dir())]


def run(args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.exit(f"{' '.join(map(str, args))} failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")
    return done.stdout


def probe(python, env, cwd):
    return json.loads(run([python, "-c", PROBE], env=env, cwd=cwd))


def main():
    version, build_module = sys.argv[2], sys.argv[3]
    # Stopped (a test's time out), the temporary folder is still removed.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    with tempfile.TemporaryDirectory(prefix="vexal-pip-") as temp:
        temp = pathlib.Path(temp)
        source, venv, home, outside = temp / "source", temp / "venv", temp / "home", temp / "elsewhere"
        shutil.copytree(SOURCE, source, ignore=not_source)
        home.mkdir()
        outside.mkdir()
        # Offline and alone: no index, no user's configuration or folders.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("PYTHON", "PIP_", "VEXAL_")) or k == "VEXAL_BUILD_JOBS"}
        env.update(HOME=str(home), XDG_DATA_HOME=str(home / ".local/share"), PIP_NO_INDEX="1",
                   PIP_DISABLE_PIP_VERSION_CHECK="1", PIP_CONFIG_FILE=os.devnull, PYTHONDONTWRITEBYTECODE="1")

        started = time.monotonic()
        run([sys.executable, "-m", "venv", "--system-site-packages", venv], env=env, cwd=outside)
        run([venv / "bin/pip", "install", "--no-build-isolation", str(source)], env=env, cwd=outside)
        print(f"pip install took {time.monotonic() - started:.0f} s")

        installed = probe(venv / "bin/python", env, outside)
        built = probe(sys.executable, dict(env, PYTHONPATH=build_module, VEXAL_PROGRAM_FOLDER=str(SOURCE / "data")),
                      outside)
        package = pathlib.Path(installed["file"]).parent
        problems = []
        if not package.is_relative_to(venv):
            problems.append(f"vexal was imported from {package}, not from the virtual environment")
        if installed["version"] != version:
            problems.append(f"vexal.__version__ is {installed['version']!r}, not {version!r}")
        if installed["fe_6_4"] != built["fe_6_4"]:
            problems.append(f"mac('Fe', 6.4) is {installed['fe_6_4']!r}, the build's module gives {built['fe_6_4']!r}")
        if installed["folder"] != f"{package / 'data'}/":
            problems.append(f"program_folder() is {installed['folder']!r}, not the package's {package / 'data'}/")
        if problems:
            sys.exit("\n".join(problems))
        print(f"vexal {installed['version']} from {package}: mac('Fe', 6.4) = {installed['fe_6_4']}, "
              f"program folder {installed['folder']}")


if __name__ == "__main__":
    main()
