"""Arguments as users write them: methods by key or name in any letter case,
one method or several; energies as numbers and numeric arrays only, masked
and missing points without a value; absorbers as texts, atomic numbers or
sequences of them; counts and folders as Python writes them."""
import datetime
import math
import os
import pathlib

import numpy as np
import pytest

import vexal
from conftest import PROGRAM_FOLDER

ROWS = vexal.methods()


@pytest.mark.parametrize("row", ROWS, ids=[r["key"] for r in ROWS])
def test_a_method_is_named_by_key_or_name_in_any_letter_case(row):
    want = vexal.mac("Fe", [6.4, 20.0], row["key"])
    for given in [row["key"], row["key"].upper(), row["name"], row["name"].lower(), row["name"].upper()]:
        np.testing.assert_array_equal(vexal.mac("Fe", [6.4, 20.0], given), want)
        np.testing.assert_array_equal(vexal.scan("Fe", 1, 10, 5, methods=given)[row["key"]],
                                      vexal.scan("Fe", 1, 10, 5)[row["key"]])


# methods=, as given -> the columns of scan
SCAN_METHODS = [
    (None, [r["key"] for r in ROWS]),
    ("mac30", ["mac30"]),
    ("MAC30", ["mac30"]),
    (["McMaster", "elam"], ["mcmaster", "elam"]),
    (("macjta",), ["macjta"]),
    ([], []),
]


@pytest.mark.parametrize("methods,columns", SCAN_METHODS)
def test_scan_takes_one_method_or_a_sequence(methods, columns):
    assert list(vexal.scan("Fe", 1.0, 10.0, 5, methods)) == ["energy_keV"] + columns
    assert list(vexal.scan(absorber="Fe", lo_keV=1, hi_keV=10, n=5.0, methods=methods)) == ["energy_keV"] + columns


# methods=, as given -> the error
BAD_METHODS = [([1, 2], TypeError), (7, TypeError), (b"mac30", TypeError), (["mac30", "x"], ValueError)]


@pytest.mark.parametrize("methods,error", BAD_METHODS)
def test_scan_refuses_what_names_no_method(methods, error):
    with pytest.raises(error):
        vexal.scan("Fe", 1.0, 10.0, 5, methods)


def test_the_unknown_method_message_names_every_key():
    keys = ", ".join(r["key"] for r in ROWS)
    with pytest.raises(ValueError) as raised:
        vexal.mac("Fe", 6.4, "mcmasters")
    assert str(raised.value) == f'unknown method "mcmasters": the methods are {keys}'


@pytest.mark.parametrize("n,error", [(400.5, TypeError), ("5", TypeError), (True, TypeError), (0, ValueError)])
def test_the_number_of_scan_energies_is_a_whole_number(n, error):
    with pytest.raises(error):
        vexal.scan("Fe", 1.0, 10.0, n)


# Energies that are no numbers: each raises TypeError, none becomes NaN.
NOT_ENERGIES = [
    ("None", None),
    ("a list holding None", [6.4, None]),
    ("str", "6.4"),
    ("bytes", b"6.4"),
    ("list of str", ["6.4"]),
    ("bool", True),
    ("bool array", np.array([True, False])),
    ("datetime64", np.array(["2024-01-01"], dtype="datetime64[D]")),
    ("timedelta64", np.array([1], dtype="timedelta64[s]")),
    ("datetime", datetime.datetime(2024, 1, 1)),
    ("complex", np.array([6.4 + 0j])),
    ("object array", np.array([6.4, "x"], dtype=object)),
    ("dict", {"e": 6.4}),
]


@pytest.mark.parametrize("name,energy", NOT_ENERGIES, ids=[n for n, _ in NOT_ENERGIES])
def test_an_energy_that_is_no_number_raises_type_error(name, energy):
    for call in [vexal.mac, vexal.mac_parts, vexal.no_value_reason, vexal.no_value_codes]:
        with pytest.raises(TypeError) as raised:
            call("Fe", energy)
        assert str(raised.value).startswith("energy_keV must be a number or an array of numbers, not "), name


GRID = np.array([[1.5, 6.4, 8.0], [20.0, 0.5, 2000.0]])
# Numbers in any layout and of any numeric type -> the energies they hold
ARRAY_ENERGIES = [
    ("float64", GRID.copy(), GRID),
    ("float32", GRID.astype(np.float32), GRID),
    ("big-endian", GRID.astype(">f8"), GRID),
    ("Fortran order", np.asfortranarray(GRID), GRID),
    ("every other", np.array([1.5, 99.0, 6.4, 99.0, 8.0])[::2], np.array([1.5, 6.4, 8.0])),
    ("transposed", GRID.T, GRID.T.copy()),
    ("int64", np.array([6, 7, 20]), np.array([6.0, 7.0, 20.0])),
    ("uint8", np.array([6, 7, 20], dtype=np.uint8), np.array([6.0, 7.0, 20.0])),
    ("empty", np.zeros((0, 3)), np.zeros((0, 3))),
    ("0-d array", np.array(6.4), 6.4),
    ("numpy float64", np.float64(6.4), 6.4),
    ("int", 6, 6.0),
]


@pytest.mark.parametrize("name,energy,values", ARRAY_ENERGIES, ids=[n for n, _, _ in ARRAY_ENERGIES])
def test_numbers_in_any_layout_give_the_macs_of_their_energies(name, energy, values):
    macs = vexal.mac("Fe", energy, "mac30")
    if isinstance(values, float):
        assert type(macs) is float and macs == vexal.mac("Fe", values, "mac30"), name
        return
    want = np.array([vexal.mac("Fe", float(e), "mac30") for e in values.ravel()]).reshape(values.shape)
    assert type(macs) is np.ndarray and macs.dtype == np.float64, name
    np.testing.assert_array_equal(macs, want)
    reasons = vexal.no_value_reason("Fe", energy, "mac30")
    assert reasons.tolist() == np.array([vexal.no_value_reason("Fe", float(e), "mac30") for e in values.ravel()],
                                        dtype=object).reshape(values.shape).tolist()


BEYOND = "No value at an energy beyond single precision (above 3.4e38 keV)"
# energy -> the reason for no value
EXTREME_ENERGIES = [
    (math.inf, BEYOND),
    (-math.inf, BEYOND),
    (1e39, BEYOND),
    (3.5e38, BEYOND),
    (3.4e38, "McMaster has no value above 1000 keV"),
    (0.0, "No value at an energy that is not above 0"),
    (-6.4, "No value at an energy that is not above 0"),
]


@pytest.mark.parametrize("energy,reason", EXTREME_ENERGIES)
def test_energies_beyond_single_precision_say_so(energy, reason):
    assert math.isnan(vexal.mac("Fe", energy))
    assert vexal.no_value_reason("Fe", energy) == reason
    assert vexal.no_value_reason("Fe", [6.4, energy]).tolist() == ["", reason]


def test_masked_points_have_no_energy():
    energies = np.ma.masked_array([6.4, 7.0, 8.0], mask=[False, True, False])
    macs = vexal.mac("Fe", energies)
    assert type(macs) is np.ndarray
    assert math.isnan(macs[1]) and macs[0] == vexal.mac("Fe", 6.4) and macs[2] == vexal.mac("Fe", 8.0)
    assert vexal.no_value_reason("Fe", energies).tolist() == ["", "no energy", ""]
    assert math.isnan(vexal.mac_parts("Fe", energies)["photo"][1])


# absorber as given -> the texts its rows are those of
ABSORBERS = [
    (26, None),
    (np.int64(26), None),
    (["Fe", 26, "Fe2O3"], ["Fe", "Fe", "Fe2O3"]),
    (("U", "Fe"), ["U", "Fe"]),
    (np.array(["Fe", "O"]), ["Fe", "O"]),
    ([], []),
]


@pytest.mark.parametrize("absorber,texts", ABSORBERS)
def test_absorbers_are_texts_atomic_numbers_or_sequences(absorber, texts):
    energies = np.array([[1.5, 6.4, 0.5], [8.0, 20.0, 2000.0]])
    if texts is None:
        np.testing.assert_array_equal(vexal.mac(absorber, energies), vexal.mac("Fe", energies))
        assert vexal.composition(absorber) == {"Fe": 1.0}
        return
    macs = vexal.mac(absorber, energies, "mac30")
    assert macs.shape == (len(texts), 2, 3)
    reasons = vexal.no_value_reason(absorber, energies, "mac30")
    codes, code_texts = vexal.no_value_codes(absorber, energies, "mac30")
    assert reasons.shape == codes.shape == macs.shape
    for i, text in enumerate(texts):
        np.testing.assert_array_equal(macs[i], vexal.mac(text, energies, "mac30"))
        assert reasons[i].tolist() == vexal.no_value_reason(text, energies, "mac30").tolist()
        assert [code_texts[c] for c in codes[i].ravel()] == reasons[i].ravel().tolist()
        for part, values in vexal.mac_parts(absorber, energies).items():
            np.testing.assert_array_equal(values[i], vexal.mac_parts(text, energies)[part])


@pytest.mark.parametrize("absorber,error", [(0, ValueError), (101, ValueError), (26.0, TypeError), (True, TypeError),
                                            (None, TypeError), (b"Fe", TypeError), ([["Fe"]], TypeError)])
def test_what_names_no_absorber_is_refused(absorber, error):
    with pytest.raises(error):
        vexal.mac(absorber, 6.4)


def test_no_value_codes_are_a_categorical_pair():
    energies = np.array([0.5, 6.4, 2000.0, 0.7])
    codes, texts = vexal.no_value_codes("Fe", energies)
    assert codes.dtype == np.uint16 and texts[0] == ""
    assert texts == ["", "McMaster has no value below 1 keV", "McMaster has no value above 1000 keV"]
    assert codes.tolist() == [1, 0, 2, 1]
    assert vexal.no_value_reason("Fe", energies).tolist() == [texts[c] for c in codes]
    # The points share one str per reason.
    reasons = vexal.no_value_reason("Fe", energies)
    assert reasons[0] is reasons[3]


@pytest.mark.parametrize("folder", [pathlib.Path(PROGRAM_FOLDER), PROGRAM_FOLDER, PROGRAM_FOLDER.encode()])
def test_a_folder_is_a_str_or_a_path(folder):
    data = vexal.Data(folder)
    assert data.folder == os.path.join(os.path.abspath(PROGRAM_FOLDER), "")
    vexal.load(folder)
    assert vexal.program_folder() == data.folder
