"""The comparison, the scan, the edges, the line energies and the compositions
against vexal-cli's and against the module's own MACs."""
import json
import math

import numpy as np
import pytest

import vexal
from conftest import has_data_file, in_module_form, unread_reason

COMPARISONS = [("O", "ka", "Fe2O3"), ("Fe", "ka", "Fe"), ("Si", "ka", "CaMg(CO3)2"), ("Fe", "kb", "Fe:0.6994,O:0.3006"),
               ("Pb", "ma", "U"), ("Ca", "ka", "Po"), ("N", "ka", "Pb")]


@pytest.mark.parametrize("emitter,line,absorber", COMPARISONS)
def test_compare_is_vexal_cli_s_json(cli, emitter, line, absorber):
    status, out, err = cli("compare", emitter, line, absorber, "--format", "json")
    assert status == 0, err
    assert vexal.compare(emitter, line, absorber) == in_module_form(json.loads(out))


@pytest.mark.parametrize("emitter,line,absorber", COMPARISONS)
def test_line_energies_and_compositions_are_those_vexal_cli_reads(cli, emitter, line, absorber):
    status, out, err = cli("compare", emitter, line, absorber, "--format", "json")
    assert status == 0, err
    document = json.loads(out)
    assert np.float32(vexal.line_energy(emitter.upper(), " " + line.upper())) == np.float32(document["line_energy_keV"])
    assert vexal.composition(absorber) == {c["element"]: c["mass_fraction"] for c in document["composition"]}
    # The nearest edge is one of the absorber's edges.
    edge = document["nearest_edge"]
    edges = vexal.edges(absorber, 0.01, 1000.0)
    assert {"label": edge["label"], "energy_keV": float(repr(np.float32(edge["energy_keV"])))} in edges


@pytest.mark.parametrize("absorber,lo,hi", [("Fe2O3", 0.1, 10.0), ("U", 1.0, 30.0), ("CaMg(CO3)2", 2.0, 2.0)])
def test_edges_lie_in_the_limits_sorted_by_energy(absorber, lo, hi):
    edges = vexal.edges(absorber, lo, hi)
    energies = [e["energy_keV"] for e in edges]
    assert energies == sorted(energies)
    assert all(lo <= e <= hi for e in energies)
    elements = set(vexal.composition(absorber))
    assert all(e["label"].split()[0] in elements for e in edges)
    wider = vexal.edges(absorber, 0.01, 1000.0)
    assert edges == [e for e in wider if lo <= e["energy_keV"] <= hi]


def test_edges_are_those_of_every_shell():
    # Pb's N and O edges: below its M5 edge (2.484 keV) the M edges alone gave none.
    edges = vexal.edges("Pb", 0.05, 1)
    assert [(e["label"], np.float32(e["energy_keV"])) for e in edges] == [
        (label, np.float32(ev) / np.float32(1000)) for label, ev in [
            ("Pb O3", 83), ("Pb O2", 104.8), ("Pb N7", 136.3), ("Pb N6", 141.2), ("Pb O1", 147.3),
            ("Pb N5", 412.9), ("Pb N4", 435.2), ("Pb N3", 644.5), ("Pb N2", 763.9), ("Pb N1", 893.6)]]
    assert vexal.compare("N", "ka", "Pb")["nearest_edge"]["label"] == "Pb N5"


@pytest.mark.parametrize("absorber,lo,hi,n", [("Fe2O3", 0.5, 10.0, 50), ("U", 1.0, 30.0, 200), ("Fe", 6.4, 6.4, 1)])
def test_a_scan_holds_the_module_s_macs_at_its_energies(absorber, lo, hi, n):
    scan = vexal.scan(absorber, lo, hi, n)
    keys = [row["key"] for row in vexal.methods()]
    assert list(scan) == ["energy_keV"] + keys
    energies = scan["energy_keV"]
    assert energies[0] == float(repr(np.float32(lo))) and energies[-1] == float(repr(np.float32(hi)))
    assert len(energies) >= n and np.all(np.diff(energies) > 0)
    for key in keys:
        np.testing.assert_array_equal(scan[key], vexal.mac(absorber, energies, method=key))
    # Columns may be chosen, in any order.
    chosen = vexal.scan(absorber, lo, hi, n, methods=keys[::-1][:2])
    assert list(chosen) == ["energy_keV"] + keys[::-1][:2]


def test_the_method_table_describes_each_method():
    rows = vexal.methods()
    assert [r["key"] for r in rows][:3] == ["mcmaster", "mac30", "macjta"]
    for row in rows:
        assert set(row) == {"key", "name", "kind", "citation", "lowest_keV", "highest_keV", "gives_parts", "data_file",
                            "last_absorber"}
        assert row["kind"] in ("method", "reference", "recommended")
        assert 0 < row["lowest_keV"] < row["highest_keV"]
        if not has_data_file(row):
            assert vexal.no_value_reason("Fe", 6.4, method=row["key"]) == unread_reason(row)
            continue
        # Each covers its range and nothing below it; a reference's range is
        # its table's, which not every element's curves span.
        assert not np.isnan(vexal.mac("Fe", 6.4, method=row["key"]))
        if row["kind"] == "method":
            inside = vexal.mac("Fe", [row["lowest_keV"], row["highest_keV"]], method=row["key"])
            assert not np.isnan(inside).any()
        below = vexal.no_value_reason("Fe", row["lowest_keV"] * 0.99, method=row["key"])
        assert below.startswith(row["name"] + " has no value below ")
