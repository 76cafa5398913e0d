"""The transmission through a mass thickness, and the molar mass of a formula."""
import math

import numpy as np
import pytest

import vexal

# absorber, energy (keV), mass thickness (g/cm²), method
LAYERS = [
    ("C", 0.5249, 20e-7 * 2.0, "chantler"),  # a 20 nm carbon coat on O Kα
    ("Be", 1.74, 8e-4 * 1.85, "elam"),  # an 8 µm beryllium window on Si Kα
    ("Fe2O3", [6.4, 7.2, 8.0], 1e-3, "mcmaster"),
    ("Al", 1.4865, 0.0, "mac30"),
]


@pytest.mark.parametrize("absorber,energy,thickness,method", LAYERS)
def test_transmission_is_exp_of_minus_mac_times_mass_thickness(absorber, energy, thickness, method):
    got = vexal.transmission(absorber, energy, thickness, method)
    want = np.exp(-np.asarray(vexal.mac(absorber, energy, method)) * thickness)
    np.testing.assert_allclose(got, want, rtol=1e-15)
    assert type(got) is (float if np.ndim(energy) == 0 else np.ndarray)
    assert np.all((0 < np.asarray(got)) & (np.asarray(got) <= 1))


def test_thicknesses_broadcast_against_energies():
    energies = np.array([1.5, 6.4, 20.0])
    thicknesses = np.array([[1e-4], [1e-3]])
    got = vexal.transmission("Fe", energies, thicknesses)
    assert got.shape == (2, 3)
    np.testing.assert_allclose(got[1], vexal.transmission("Fe", energies, 1e-3))
    stacked = vexal.transmission(["Fe", "C"], energies, 1e-3)
    assert stacked.shape == (2, 3)
    np.testing.assert_allclose(stacked[1], vexal.transmission("C", energies, 1e-3))


def test_no_mac_gives_no_transmission_and_bad_thicknesses_are_refused():
    assert math.isnan(vexal.transmission("Fe", 0.5, 1e-3))
    with pytest.raises(ValueError):
        vexal.transmission("Fe", 6.4, -1e-3)
    with pytest.raises(TypeError):
        vexal.transmission("Fe", 6.4, "1e-3")


# absorber -> molar mass of the formula as written (g/mol), None for fractions
MOLAR_MASSES = [("Fe", 55.845), ("Fe2O3", 159.687), ("CuSO4*5H2O", 249.68), ("CaMg(CO3)2", 184.40),
                ("Fe:0.6994,O:0.3006", None), (26, 55.845)]


@pytest.mark.parametrize("absorber,molar_mass", MOLAR_MASSES)
def test_composition_gives_the_molar_mass(absorber, molar_mass):
    c = vexal.composition(absorber)
    assert isinstance(c, dict) and isinstance(c, vexal.Composition)
    if molar_mass is None:
        assert c.molar_mass_g_mol is None
    else:
        assert c.molar_mass_g_mol == pytest.approx(molar_mass, abs=0.01)
    assert sum(c.values()) == pytest.approx(1.0)
