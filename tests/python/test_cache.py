"""The absorbers the module prepares are kept for the next call within a
bound of bytes: long formulas, each holding megabytes, push out the least
recently used ones, and those give the same values when prepared again."""
import ctypes

import numpy as np

import vexal
from conftest import PROGRAM_FOLDER

REPEATS = 400_000  # Fe2O3 written out this many times: a text of 2 MB
FORMULAS = 60
ENERGIES = np.array([1.5, 6.4, 8.0, 20.0])


def long_formula(i):
    return "Fe2O3" * REPEATS + f"H{i + 1}"


def short_formula(i):
    """The same compound as long_formula(i), written short."""
    return f"Fe{2 * REPEATS}O{3 * REPEATS}H{i + 1}"


class MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks",
                 "keepcost")]


def allocated_bytes():
    """What the process holds from malloc now, in bytes (glibc's mallinfo2)."""
    mallinfo2 = ctypes.CDLL(None).mallinfo2
    mallinfo2.restype = MallInfo2
    info = mallinfo2()
    return info.uordblks + info.hblkhd


def test_the_bound_is_64_mb():
    assert vexal._CACHE_BOUND_BYTES == 64 * 2**20


def test_long_formulas_stay_within_the_bound_and_give_the_same_values_again():
    vexal.load(PROGRAM_FOLDER)  # data of their own: nothing prepared yet
    vexal.mac("Fe", ENERGIES)
    before = allocated_bytes()
    first = {}
    held = []
    for i in range(FORMULAS):
        macs = vexal.mac(long_formula(i), ENERGIES)
        if i < 3:
            first[i] = macs
        held.append(vexal._cache_bytes())
    bound = vexal._CACHE_BOUND_BYTES
    # Each kept formula is counted with its text and key, 4 MB: 60 of them
    # are four times the bound, so the first ones went long ago.
    assert max(held) <= bound
    assert held[-1] > bound - 3 * 4 * len(long_formula(0))
    # What the process holds, beyond the count: the kept formulas and no more.
    assert allocated_bytes() - before <= bound + 8 * 2**20
    for i, macs in first.items():
        again = vexal.mac(long_formula(i), ENERGIES)
        np.testing.assert_array_equal(again, macs)
        np.testing.assert_array_equal(again, vexal.mac(short_formula(i), ENERGIES))
        assert vexal._cache_bytes() <= bound
    assert not np.isnan(first[0]).any() and not np.array_equal(first[0], first[2])
