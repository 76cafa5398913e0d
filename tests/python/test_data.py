"""Where the module's data come from, that it writes nothing there, and its
use from many threads."""
import os
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import vexal
from conftest import PROGRAM_FOLDER


def listing(folder):
    return sorted((p, os.stat(os.path.join(d, p)).st_size, os.stat(os.path.join(d, p)).st_mtime_ns)
                  for d, _, files in os.walk(folder) for p in files)


def test_the_default_folder_is_vexal_program_folder():
    assert vexal.program_folder() == os.path.join(os.path.abspath(PROGRAM_FOLDER), "")


def test_nothing_is_written_to_the_program_folder(folder):
    before = listing(folder)
    vexal.load(str(folder))
    vexal.mac("Fe2O3", np.linspace(0.1, 40, 1000))
    vexal.scan("U", 1, 30, 100)
    vexal.compare("O", "ka", "Fe2O3")
    assert vexal.program_folder() == str(folder) + "/"
    assert listing(folder) == before


def test_a_method_file_that_cannot_be_read_leaves_that_method_without_values(folder):
    os.remove(folder / "LINES2.DAT")
    vexal.load(str(folder))
    assert np.isnan(vexal.mac("Fe", 6.4, method="mac30"))
    assert vexal.no_value_reason("Fe", 6.4, method="mac30") == "The MAC30 data file could not be read"
    assert not np.isnan(vexal.mac("Fe", 6.4, method="macjta"))


@pytest.mark.parametrize("missing", ["ELEMENTS.DAT", "XLINE.DAT", "EDGES.DAT"])
def test_a_folder_without_a_table_every_call_needs_is_refused(folder, missing):
    os.remove(folder / missing)
    with pytest.raises(OSError) as raised:
        vexal.load(str(folder))
    assert str(folder / missing) in str(raised.value)
    # The data in use stay those loaded before.
    assert vexal.program_folder() == os.path.join(os.path.abspath(PROGRAM_FOLDER), "")


def test_threads_at_once_give_what_one_thread_gives():
    rng = np.random.default_rng(7)
    energies = np.exp(rng.uniform(np.log(0.1), np.log(40.0), 100_000))
    jobs = [(a, row["key"]) for a in ["Fe", "Fe2O3", "CaMg(CO3)2", "U"] for row in vexal.methods()]
    alone = [vexal.mac(a, energies, method=m) for a, m in jobs]
    with ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda job: vexal.mac(job[0], energies, method=job[1]), jobs * 3))
    for got, want in zip(together, alone * 3):
        np.testing.assert_array_equal(got, want)
