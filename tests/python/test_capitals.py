"""No silent misreading of capitals: a text that is a formula in its own
letter case and an element's symbol in another is refused with both readings,
by every function that takes an absorber and by vexal-cli alike; every other
note on how a text was read is a warning of the category vexal.VexalNote."""
import warnings

import numpy as np
import pytest

import vexal
from conftest import PROGRAM_FOLDER, cli_message

# Every two-letter symbol in capitals whose letters are one-letter symbols.
BOTH_READINGS = ["SI", "SC", "CO", "NI", "CU", "NB", "IN", "SN", "SB", "CS", "HO", "YB", "HF", "OS", "PB", "BI",
                 "PO", "NP", "PU", "BK", "CF"]

# Each function that takes an absorber, called with it.
ABSORBER_CALLS = {
    "mac": lambda a: vexal.mac(a, 6.4),
    "mac of a list": lambda a: vexal.mac(["Fe", a], 6.4),
    "mac_parts": lambda a: vexal.mac_parts(a, [6.4, 7.0]),
    "no_value_reason": lambda a: vexal.no_value_reason(a, 6.4),
    "no_value_codes": lambda a: vexal.no_value_codes(a, 6.4),
    "transmission": lambda a: vexal.transmission(a, 6.4, 1e-3),
    "composition": vexal.composition,
    "edges": lambda a: vexal.edges(a, 1.0, 10.0),
    "scan": lambda a: vexal.scan(a, 1.0, 10.0, 5),
    "compare": lambda a: vexal.compare("Fe", "ka", a),
    "Data.mac": lambda a: vexal.Data(PROGRAM_FOLDER).mac(a, 6.4),
}


def both_readings(text):
    element = text[0] + text[1].lower()
    return (f'the absorber "{text}": "{text}" may be the element {element} or a formula of {text[0]} and '
            f'{text[1]}: write {element} for the element, {text[0]}1{text[1]}1 for the formula')


@pytest.mark.parametrize("text", BOTH_READINGS)
def test_a_formula_that_is_a_symbol_in_another_case_is_refused_with_both_readings(cli, text):
    status, _, err = cli("energy", text, "6.4")
    assert status == 1
    assert cli_message(err) == both_readings(text)
    for name, call in ABSORBER_CALLS.items():
        with pytest.raises(ValueError) as raised:
            call(text)
        assert str(raised.value) == both_readings(text), name


def test_the_message_is_the_one_users_are_shown():
    with pytest.raises(ValueError) as raised:
        vexal.composition("CU")
    assert str(raised.value).endswith(
        '"CU" may be the element Cu or a formula of C and U: write Cu for the element, C1U1 for the formula')


# Written either way, each reading is taken.
READINGS = [("Cu", {"Cu": 1.0}), ("C1U1", {"C": 0.0480, "U": 0.9520}), ("Si", {"Si": 1.0}),
            ("S1I1", {"S": 0.2017, "I": 0.7983}), ("NO", {"N": 0.4668, "O": 0.5332}), ("Fe", {"Fe": 1.0})]


@pytest.mark.parametrize("text,fractions", READINGS)
def test_written_either_way_each_reading_is_taken(text, fractions):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        got = vexal.composition(text)
    assert list(got) == list(fractions)
    assert [round(f, 4) for f in got.values()] == list(fractions.values())


# text, the note vexal-cli prints for it, what it reads as without a note
NOTES = [
    ("FE", '"FE" is read as the element Fe', "Fe"),
    ("fe", '"fe" is read as the element Fe', "Fe"),
    ("hF", '"hF" is read as the element Hf', "Hf"),
    ("Fe:70,O:30", "Mass fractions sum to 100.0000: read as weight percent", "Fe:0.7,O:0.3"),
    ("CuSO4.5H2O", '"4.5" at position 5 is read as a count of 4.5; a hydrate is written "CuSO4*5H2O"',
     "CuSO5.5H2"),
]


@pytest.mark.parametrize("text,note,same", NOTES)
def test_notes_are_vexal_note_warnings_as_vexal_cli_prints_them(cli, text, note, same):
    _, _, err = cli("energy", text, "6.4")
    assert f"vexal-cli: note: {note}" in err.splitlines()
    for name, call in ABSORBER_CALLS.items():
        with pytest.warns(vexal.VexalNote) as caught:
            got = call(text)
        assert [str(w.message) for w in caught] == [note], name
        # The note points at the caller's line, here this file.
        assert caught[0].filename == __file__, name
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            want = call(same)
        if isinstance(got, (float, np.ndarray)):
            np.testing.assert_array_equal(got, want)


def test_a_note_is_a_user_warning_that_a_filter_can_make_an_error():
    assert issubclass(vexal.VexalNote, UserWarning)
    assert vexal.VexalNote.__module__ == "vexal"
    with warnings.catch_warnings():
        warnings.simplefilter("error", vexal.VexalNote)
        with pytest.raises(vexal.VexalNote):
            vexal.mac("FE", 6.4)
