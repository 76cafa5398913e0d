"""What the tests of the Python module share: vexal-cli, run on a copy of the
program folder the module reads (its start-up writes into its folder; the
module never does)."""
import os
import shutil
import subprocess

import numpy as np
import pytest

import vexal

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


@pytest.fixture
def folder(tmp_path):
    """A copy of the program folder; the default one is loaded again after."""
    copy = tmp_path / "program"
    shutil.copytree(PROGRAM_FOLDER, copy)
    yield copy
    vexal.load(PROGRAM_FOLDER)


def cli_message(stderr):
    """The first line vexal-cli wrote to standard error, without its "vexal-cli: "."""
    first = stderr.splitlines()[0]
    assert first.startswith("vexal-cli: "), stderr
    return first[len("vexal-cli: "):]


def in_module_form(document):
    """A document of vexal-cli's JSON with its energies ("..._keV") and MACs
    ("..._cm2g") in the module's one form: the shortest decimal that reads
    back as the single-precision value vexal-cli printed to 9 digits."""
    if isinstance(document, dict):
        return {k: float(repr(np.float32(v))) if isinstance(v, float) and k.endswith(("_keV", "_cm2g"))
                else in_module_form(v) for k, v in document.items()}
    if isinstance(document, list):
        return [in_module_form(v) for v in document]
    return document


def has_data_file(row):
    """Whether the program folder holds the data file of a row of vexal.methods()."""
    return os.path.exists(os.path.join(PROGRAM_FOLDER, row["data_file"]))


def unread_reason(row):
    return f"The {row['name']} data file could not be read"
