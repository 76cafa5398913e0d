"""One number form: every energy, edge and MAC the module returns is the
float64 nearest to the shortest decimal that reads back as the core's
single-precision value, the same in mac, line_energy, edges, scan and
compare."""
import numpy as np
import pytest

import vexal

METHODS = [row["key"] for row in vexal.methods()]


def shortest(value):
    """The form: numpy writes a float32 as its shortest decimal that reads back."""
    return float(repr(np.float32(value)))


@pytest.mark.parametrize("method", METHODS)
@pytest.mark.parametrize("absorber", ["Fe", "Fe2O3", "U", "CaMg(CO3)2"])
def test_every_mac_is_its_shortest_decimal(method, absorber):
    energies = np.exp(np.random.default_rng(5).uniform(np.log(0.05), np.log(500.0), 20_000))
    results = [vexal.mac(absorber, energies, method), *vexal.mac_parts(absorber, energies, method).values(),
               vexal.scan(absorber, 0.1, 100.0, 2000, method)[method]]
    for macs in results:
        values = macs[~np.isnan(macs)]
        assert len(values) > 0 or method != "mcmaster"
        assert [shortest(v) for v in values] == values.tolist()


LINES = [("O", "ka"), ("Fe", "ka"), ("Si", "ka"), ("Pb", "ma"), ("U", "mb")]


@pytest.mark.parametrize("element,line", LINES)
def test_line_energies_are_the_numbers_vexal_cli_prints(cli, element, line):
    _, out, _ = cli("compare", element, line, "Fe", "--format", "json")
    printed = out.split('"line_energy_keV": ')[1].split(",")[0]
    got = vexal.line_energy(element, line)
    assert repr(got) == printed
    assert got == shortest(got)
    assert vexal.compare(element, line, "Fe")["line_energy_keV"] == got


def test_the_same_quantity_is_the_same_float_wherever_it_comes_from():
    document = vexal.compare("O", "ka", "Fe2O3")
    assert document["line_energy_keV"] == vexal.line_energy("O", "ka") == 0.5249
    edge = document["nearest_edge"]
    assert {"label": edge["label"], "energy_keV": edge["energy_keV"]} in vexal.edges("Fe2O3", 0.01, 100.0)
    assert vexal.edges("Fe", 7.0, 7.2) == [{"label": "Fe K", "energy_keV": 7.112}]
    for row in document["methods"]:
        if row["mac_cm2g"] is not None and row["kind"] != "recommended":
            assert row["mac_cm2g"] == vexal.mac("Fe2O3", document["line_energy_keV"], row["method"]), row
    scan = vexal.scan("Fe", 7.0, 7.2, 3, "mcmaster")
    assert [shortest(e) for e in scan["energy_keV"]] == scan["energy_keV"].tolist()
    assert all(row[k] == shortest(row[k]) for row in vexal.methods() for k in ("lowest_keV", "highest_keV"))
