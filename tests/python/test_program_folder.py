"""One program folder: the module reads the folder vexal-cli reads (the
per-user folder first, once a start has made it), program_folder() says
which, and vexal.Data holds one folder's tables beside the default ones."""
import os
import pathlib
import shutil
import subprocess

import numpy as np
import pytest

import vexal
from conftest import CLI, PROGRAM_FOLDER

PACKAGE = pathlib.Path(vexal.__file__).parent
RECORD = 'O,ka,Fe,4321,"my own probe"\n'
SCRIPT = """
import json, vexal
print(json.dumps({"folder": vexal.program_folder(),
                  "measured": [m["source"] for m in vexal.compare("O", "ka", "Fe")["measured"]]}))
"""


@pytest.fixture
def prefix(tmp_path):
    """An installed layout: the package in lib/python3/dist-packages, vexal-cli
    in bin/ and the program folder in share/vexal; and a home folder."""
    root = tmp_path / "usr"
    site = root / "lib/python3/dist-packages"
    shutil.copytree(PACKAGE, site / "vexal")
    (root / "bin").mkdir()
    shutil.copy(CLI, root / "bin")
    shutil.copytree(PROGRAM_FOLDER, root / "share/vexal")
    home = tmp_path / "home"
    home.mkdir()
    env = {k: v for k, v in os.environ.items() if k not in ("VEXAL_PROGRAM_FOLDER", "XDG_DATA_HOME")}
    env.update(HOME=str(home), PYTHONPATH=str(site))
    return root, home, env


def run_module(env):
    import json
    done = subprocess.run(["/usr/bin/python3", "-c", SCRIPT], env=env, capture_output=True, text=True, check=True)
    return json.loads(done.stdout)


def run_cli(root, env, *args):
    return subprocess.run([str(root / "bin/vexal-cli"), *args], env=env, capture_output=True, text=True, check=True)


def test_the_module_reads_the_folder_vexal_cli_reads(prefix):
    root, home, env = prefix
    # No start has made the per-user folder: the installed one is read as it is.
    before = run_module(env)
    assert before["folder"] == str(root / "share/vexal") + "/"
    assert not (home / ".local").exists()
    # A start of vexal-cli makes it; a record added there, as the README says,
    # shows in both.
    run_cli(root, env, "startup")
    own = home / ".local/share/vexal"
    with open(own / "EMPMAC.DAT", "a") as records:
        records.write(RECORD)
    after = run_module(env)
    assert after["folder"] == str(own) + "/"
    assert "my own probe" in after["measured"]
    import json
    cli = json.loads(run_cli(root, env, "compare", "O", "ka", "Fe", "--format", "json").stdout)
    assert [m["source"] for m in cli["measured"]] == after["measured"]
    # XDG_DATA_HOME moves it for both.
    xdg = home / "xdg"
    env_xdg = dict(env, XDG_DATA_HOME=str(xdg))
    assert run_module(env_xdg)["folder"] == str(root / "share/vexal") + "/"
    run_cli(root, env_xdg, "startup")
    assert run_module(env_xdg)["folder"] == str(xdg / "vexal") + "/"
    # VEXAL_PROGRAM_FOLDER comes first.
    assert run_module(dict(env, VEXAL_PROGRAM_FOLDER=PROGRAM_FOLDER))["folder"] == \
        os.path.join(os.path.abspath(PROGRAM_FOLDER), "")


def test_a_link_to_the_package_reads_the_folder_beside_the_files(prefix, tmp_path):
    root, _, env = prefix
    linked = tmp_path / "venv-site"
    linked.mkdir()
    (linked / "vexal").symlink_to(root / "lib/python3/dist-packages/vexal")
    assert run_module(dict(env, PYTHONPATH=str(linked)))["folder"] == str(root / "share/vexal") + "/"


def test_data_holds_one_folders_tables_beside_the_default_ones(tmp_path):
    other = tmp_path / "other"
    shutil.copytree(PROGRAM_FOLDER, other)
    with open(other / "EMPMAC.DAT", "a") as records:
        records.write(RECORD)
    os.remove(other / "LINES2.DAT")
    data = vexal.Data(other)
    assert data.folder == str(other) + "/"
    assert repr(data) == f"vexal.Data('{other}/')"
    assert "my own probe" in [m["source"] for m in data.compare("O", "ka", "Fe")["measured"]]
    assert "my own probe" not in [m["source"] for m in vexal.compare("O", "ka", "Fe")["measured"]]
    assert np.isnan(data.mac("Fe", 6.4, "mac30")) and not np.isnan(vexal.mac("Fe", 6.4, "mac30"))
    assert data.mac("Fe", 6.4) == vexal.mac("Fe", 6.4)
    assert vexal.data().folder == vexal.program_folder()
