"""pandas in and out: Series, Index and extension arrays of numbers as
energies, a missing point (pd.NA, or NaN in a float Series) having no
energy; a Series of absorbers; the reasons' codes as a Categorical."""
import math

import numpy as np
import pandas as pd
import pytest

import vexal

NO_ENERGY = "no energy"

# energies as pandas holds them -> the plain numbers, None where one is missing
ENERGIES = [
    (pd.Series([6.4, pd.NA, 8.0], dtype="Float64"), [6.4, None, 8.0]),
    (pd.Series([6.4, pd.NA], dtype="Float32"), [6.4, None]),
    (pd.Series([6, pd.NA, 7], dtype="Int64"), [6, None, 7]),
    (pd.Series([6, 7], dtype="UInt8"), [6, 7]),
    (pd.Series([6.4, np.nan, 8.0]), [6.4, None, 8.0]),
    (pd.Series([6.4, 8.0], dtype="float32"), [6.4, 8.0]),
    (pd.array([0.5, None, 2000.0], dtype="Float64"), [0.5, None, 2000.0]),
    (pd.Index([6.4, 8.0]), [6.4, 8.0]),
]


@pytest.mark.parametrize("energies,plain", ENERGIES)
def test_missing_points_have_no_energy(energies, plain):
    present = [i for i, e in enumerate(plain) if e is not None]
    known = [plain[i] for i in present]
    macs = vexal.mac("Fe", energies)
    assert type(macs) is np.ndarray and macs.shape == (len(plain),)
    np.testing.assert_array_equal(macs[present], vexal.mac("Fe", known))
    reasons = vexal.no_value_reason("Fe", energies)
    assert reasons.tolist() == [NO_ENERGY if e is None else vexal.no_value_reason("Fe", e) for e in plain]
    for part, values in vexal.mac_parts("Fe", energies).items():
        assert all(math.isnan(values[i]) for i, e in enumerate(plain) if e is None), part
    codes, texts = vexal.no_value_codes("Fe", energies)
    assert [texts[c] for c in codes] == reasons.tolist()


def test_codes_name_only_reasons_that_points_have():
    # The missing point's NaN never reaches the core's reasons.
    codes, texts = vexal.no_value_codes("Fe", pd.Series([0.5, pd.NA, 6.4], dtype="Float64"))
    assert texts == ["", "McMaster has no value below 1 keV", NO_ENERGY]
    assert codes.tolist() == [1, 2, 0]
    column = pd.Categorical.from_codes(codes, texts)
    assert column.tolist() == ["McMaster has no value below 1 keV", NO_ENERGY, ""]


@pytest.mark.parametrize("energies", [
    pd.Series(["6.4"]),
    pd.Series(["6.4"], dtype="string"),
    pd.Series([True, False]),
    pd.Series([True, None], dtype="boolean"),
    pd.Series(pd.to_datetime(["2020-01-01"])),
    pd.Series(pd.Categorical([6.4, 8.0])),
])
def test_what_holds_no_numbers_is_refused(energies):
    with pytest.raises(TypeError, match="^energy_keV must be a number or an array of numbers, not an array of "):
        vexal.mac("Fe", energies)


def test_a_series_of_absorbers_gives_a_row_each():
    absorbers = pd.Series(["Fe", "Fe2O3", "Cu"], index=[10, 20, 30])
    energies = pd.Series([6.4, pd.NA], dtype="Float64")
    macs = vexal.mac(absorbers, energies)
    assert macs.shape == (3, 2)
    for row, absorber in zip(macs, absorbers):
        assert row[0] == vexal.mac(absorber, 6.4) and math.isnan(row[1])


def test_a_frame_column_of_results():
    frame = pd.DataFrame({"energy_keV": pd.Series([1.5, pd.NA, 6.4], dtype="Float64")})
    frame["mac"] = vexal.mac("Fe2O3", frame["energy_keV"])
    frame["why"] = vexal.no_value_reason("Fe2O3", frame["energy_keV"])
    assert frame["mac"].isna().tolist() == [False, True, False]
    assert frame["why"].tolist() == ["", NO_ENERGY, ""]
