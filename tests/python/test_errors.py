"""Bad input raises ValueError with the message vexal-cli prints for it."""
import pytest

import vexal
from conftest import cli_message

# Each function that takes an absorber, called with it.
ABSORBER_CALLS = {
    "mac": lambda a: vexal.mac(a, 6.4),
    "mac_parts": lambda a: vexal.mac_parts(a, [6.4, 7.0]),
    "no_value_reason": lambda a: vexal.no_value_reason(a, 6.4),
    "composition": vexal.composition,
    "edges": lambda a: vexal.edges(a, 1.0, 10.0),
    "scan": lambda a: vexal.scan(a, 1.0, 10.0, 5),
    "compare": lambda a: vexal.compare("Fe", "ka", a),
}
BAD_ABSORBERS = ["Fe2OXx", "Fe(O", "FE2O3", "Fe0O", "Fe:0.5,O:0.4", "Fe:0.7;O:0.3", "Fe\u00a0O"]


@pytest.mark.parametrize("absorber", BAD_ABSORBERS)
def test_a_bad_absorber_is_refused_as_vexal_cli_refuses_it(cli, absorber):
    status, _, err = cli("energy", absorber, "6.4")
    assert status == 1
    expected = cli_message(err)
    assert expected.startswith(f'the absorber "')
    for name, call in ABSORBER_CALLS.items():
        with pytest.raises(ValueError) as raised:
            call(absorber)
        assert str(raised.value) == expected, name


# emitter, line: what vexal-cli compare says of them.
BAD_LINES = [("Xx", "ka"), ("Fe", "kc"), ("He", "ka"), ("Li", "la")]


@pytest.mark.parametrize("emitter,line", BAD_LINES)
def test_a_bad_emitter_or_line_is_refused_as_vexal_cli_refuses_it(cli, emitter, line):
    status, _, err = cli("compare", emitter, line, "Fe")
    assert status == 1
    # vexal-cli shows the request's message box, "Warning: TITLE: TEXT", whose
    # text names the suite's sample channel after the reason.
    box = err.splitlines()[0].split(": ", 2)[2].removesuffix(" on channel  1 for sample St    0 ")
    for call in [lambda: vexal.line_energy(emitter, line), lambda: vexal.compare(emitter, line, "Fe")]:
        with pytest.raises(ValueError) as raised:
            call()
        assert str(raised.value) == box


def test_an_unknown_method_is_refused_naming_the_keys():
    keys = ", ".join(row["key"] for row in vexal.methods())
    for call in [lambda: vexal.mac("Fe", 6.4, method="McMasters"), lambda: vexal.mac_parts("Fe", 6.4, method="x"),
                 lambda: vexal.no_value_reason("Fe", 6.4, method=""), lambda: vexal.scan("Fe", 1, 2, 3, ["x"])]:
        with pytest.raises(ValueError) as raised:
            call()
        assert str(raised.value).startswith('unknown method "')
        assert str(raised.value).endswith(f'": the methods are {keys}')


SCAN_LIMITS = [
    (0.0, 10.0, 5, "The energy limits must be numbers above 0 keV"),
    (1.0, float("inf"), 5, "The energy limits must lie within single precision (3.4e38 keV)"),
    (1.0, 1e39, 5, "The energy limits must lie within single precision (3.4e38 keV)"),
    (float("nan"), 10.0, 5, "The energy limits must be numbers above 0 keV"),
    (1e-46, 10.0, 5, "The energy limits must be numbers above 0 keV"),
    (10.0, 1.0, 5, "The lower energy limit must not lie above the upper one"),
    (1.0, 10.0, 0, "The number of energies must be 1 to 100000"),
    (1.0, 10.0, 100001, "The number of energies must be 1 to 100000"),
]


@pytest.mark.parametrize("lo,hi,n,message", SCAN_LIMITS)
def test_scan_limits_are_checked(lo, hi, n, message):
    with pytest.raises(ValueError) as raised:
        vexal.scan("Fe", lo, hi, n)
    assert str(raised.value) == message


def test_an_energy_that_is_no_number_is_a_type_error():
    with pytest.raises(TypeError) as raised:
        vexal.mac("Fe", ["six"])
    assert str(raised.value) == "energy_keV must be a number or an array of numbers, not a list holding other values"
