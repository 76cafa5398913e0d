"""The module's MACs against vexal-cli's, bit for bit, for every row of the
method table; and the shapes of its results."""
import math
import warnings

import numpy as np
import pytest

import vexal
from conftest import has_data_file, unread_reason

# Elements, formulas and mass fractions, with absorbers some methods do not
# cover (McMaster has no fit for Po, MAC30 and MACJTA no data for Fm).
ABSORBERS = ["Fe", "fe", "Fe2O3", "CaMg(CO3)2", "Fe:0.6994,O:0.3006", "U", "Po", "Fm"]
# Within and outside every method's range, at and beside edges (Fe K, U M5).
ENERGIES = ["0.1", "0.5249", "0.99", "1", "1.7398", "3.552", "6.4", "7.112", "7.1121", "29.9", "30", "30.5", "100",
            "1000", "1001"]
METHODS = [row["key"] for row in vexal.methods()]
PARTS = ["photo", "coherent", "incoherent", "total"]


def text(value):
    """A MAC as vexal-cli writes it: its single-precision value to 9
    significant digits, empty for none."""
    return "" if math.isnan(value) else f"{float(np.float32(value)):.9g}"


def cli_energy(cli, method, absorber):
    status, out, err = cli("--method", method, "energy", absorber, *ENERGIES, "--no-header")
    assert status == 0, err
    rows = [line.split(",") for line in out.splitlines()]
    notes = {line[len("vexal-cli: note: "):] for line in err.splitlines() if line.startswith("vexal-cli: note: ")}
    return rows, notes


@pytest.mark.parametrize("method", METHODS)
@pytest.mark.parametrize("absorber", ABSORBERS)
def test_values_and_reasons_are_vexal_cli_s(cli, method, absorber):
    rows, notes = cli_energy(cli, method, absorber)
    energies = [float(e) for e in ENERGIES]
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        parts = vexal.mac_parts(absorber, energies, method=method)
        totals = vexal.mac(absorber, energies, method=method)
        reasons = vexal.no_value_reason(absorber, energies, method=method)
    # How the absorber was read: vexal-cli's notes, as warnings.
    assert {str(w.message) for w in caught if w.category is vexal.VexalNote} <= notes
    assert len(caught) == (3 if absorber == "fe" else 0)
    assert len(rows) == len(ENERGIES)
    for i, row in enumerate(rows):
        assert row[1:] == [text(parts[p][i]) for p in PARTS], (ENERGIES[i], row)
        assert text(totals[i]) == row[4]
        # A point without a value has its reason among vexal-cli's notes.
        assert (reasons[i] == "") == (row[4] != "")
        assert reasons[i] == "" or reasons[i] in notes


def test_the_table_holds_points_with_and_without_values():
    values = [vexal.mac(a, [float(e) for e in ENERGIES], method=m) for m in METHODS for a in ABSORBERS]
    assert np.isnan(np.concatenate(values)).sum() > 0
    assert (~np.isnan(np.concatenate(values))).sum() > 0


def test_a_row_without_its_data_file_has_no_value_anywhere():
    for row in vexal.methods():
        reasons = vexal.no_value_reason("Fe", [0.5, 6.4, 20.0], method=row["key"])
        assert (list(reasons) == [unread_reason(row)] * 3) != has_data_file(row)


def test_an_energy_not_above_zero_has_no_value():
    for energy in [0.0, -6.4, float("nan")]:
        assert math.isnan(vexal.mac("Fe", energy))
        assert vexal.no_value_reason("Fe", energy) == "No value at an energy that is not above 0"


def test_parts_are_nan_where_the_method_gives_the_total_alone():
    for row in filter(has_data_file, vexal.methods()):
        parts = vexal.mac_parts("Fe", 6.4, method=row["key"])
        assert not math.isnan(parts["total"])
        assert all(math.isnan(parts[p]) != row["gives_parts"] for p in PARTS[:3])


SHAPES = [
    ("number", 6.4, None),
    ("int", 7, None),
    ("0-d array", np.float64(6.4), None),
    ("list", [1.5, 6.4, 0.5], (3,)),
    ("1-D float32", np.array([1.5, 6.4, 0.5], dtype=np.float32), (3,)),
    ("2-D", np.array([[1.5, 6.4, 0.5], [8.0, 20.0, 2000.0]]), (2, 3)),
    ("2-D transposed", np.array([[1.5, 6.4, 0.5], [8.0, 20.0, 2000.0]]).T, (3, 2)),
    ("nested list", [[1.5], [6.4]], (2, 1)),
    ("empty", [], (0,)),
]


@pytest.mark.parametrize("name,energy,shape", SHAPES, ids=[s[0] for s in SHAPES])
def test_results_take_the_shape_of_the_energies(name, energy, shape):
    for result in [vexal.mac("Fe2O3", energy)] + list(vexal.mac_parts("Fe2O3", energy).values()):
        if shape is None:
            assert type(result) is float
        else:
            assert isinstance(result, np.ndarray) and result.dtype == np.float64 and result.shape == shape
    reasons = vexal.no_value_reason("Fe2O3", energy)
    if shape is None:
        assert type(reasons) is str
    else:
        assert reasons.shape == shape and reasons.dtype == object
    # Each element is what the call with that energy alone gives.
    flat_energies = np.asarray(energy, dtype=np.float64).ravel()
    flat_macs = np.asarray(vexal.mac("Fe2O3", energy)).ravel()
    flat_reasons = np.asarray(reasons).ravel()
    for e, mac, reason in zip(flat_energies, flat_macs, flat_reasons):
        single = vexal.mac("Fe2O3", float(e))
        assert mac == single or (math.isnan(mac) and math.isnan(single))
        assert reason == vexal.no_value_reason("Fe2O3", float(e))


def test_energies_are_rounded_to_single_precision():
    assert vexal.mac("Fe", 6.4) == vexal.mac("Fe", float(np.float32(6.4)))
    # Each MAC is the shortest decimal that reads back as the core's single.
    assert vexal.mac("Fe", 6.4) == float(repr(np.float32(vexal.mac("Fe", 6.4))))


