"""What the tests of the Python module share: vexal-cli, run on a copy of the
program folder the module reads (its start-up writes into its folder; the
module never does)."""
import os
import shutil
import subprocess

import pytest

CLI = os.environ["VEXAL_CLI"]
PROGRAM_FOLDER = os.environ["VEXAL_PROGRAM_FOLDER"]


@pytest.fixture(scope="session")
def cli(tmp_path_factory):
    """Runs vexal-cli with the arguments; returns (status, stdout, stderr)."""
    folder = tmp_path_factory.mktemp("program")
    shutil.copytree(PROGRAM_FOLDER, folder, dirs_exist_ok=True)
    env = dict(os.environ, VEXAL_PROGRAM_FOLDER=str(folder))

    def run(*args):
        done = subprocess.run([CLI, *args], capture_output=True, text=True, env=env, check=False)
        return done.returncode, done.stdout, done.stderr

    return run


def cli_message(stderr):
    """The first line vexal-cli wrote to standard error, without its "vexal-cli: "."""
    first = stderr.splitlines()[0]
    assert first.startswith("vexal-cli: "), stderr
    return first[len("vexal-cli: "):]


def has_data_file(row):
    """Whether the program folder holds the data file of a row of vexal.methods()."""
    return os.path.exists(os.path.join(PROGRAM_FOLDER, row["data_file"]))


def unread_reason(row):
    return f"The {row['name']} data file could not be read"
