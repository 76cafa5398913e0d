"""Errors that name the file and line, shown readable and cut short; what
cannot be read of a method's file or the measured MACs as warnings."""
import os
import pathlib

import pytest

import vexal
from conftest import PROGRAM_FOLDER


def replace_line(path, number, text):
    lines = path.read_text().splitlines(keepends=True)
    lines[number - 1] = text + "\n"
    path.write_text("".join(lines))


# How the folder is spoilt -> the OSError's text (with {f} for the folder)
BROKEN_TABLES = [
    (lambda f: (os.remove(f / "ELEMENTS.DAT"), (f / "ELEMENTS.DAT").mkdir()),
     "Unable to read file {f}/ELEMENTS.DAT: Is a directory"),
    (lambda f: replace_line(f / "ELEMENTS.DAT", 5, "garbage,,"),
     'Type mismatch: "garbage" is not a number in {f}/ELEMENTS.DAT on line 5'),
]


@pytest.mark.parametrize("spoil,message", BROKEN_TABLES)
def test_a_table_that_cannot_be_read_names_its_file_and_line(folder, spoil, message):
    spoil(folder)
    for read in [vexal.load, vexal.Data]:
        with pytest.raises(OSError) as raised:
            read(folder)
        assert str(raised.value) == message.format(f=folder)


def test_no_folder_named_is_a_value_error():
    for folder in ["", b"", pathlib.PurePath("")]:
        with pytest.raises(ValueError) as raised:
            vexal.Data(folder) if str(folder) != "." else vexal.Data("")
        assert str(raised.value) == "No program folder was named"


# Typed texts in messages: readable, and 40 characters at most.
TYPED = [
    (lambda: vexal.line_energy("Fe", "k\x00a"), 'X-ray k<U+0000>a is not a legal xray line'),
    (lambda: vexal.line_energy("Fe\x1b", "ka"), "Element Fe<U+001B> is not a legal element"),
    (lambda: vexal.line_energy("F" * 100_000, "ka"), "Element " + "F" * 40 + "\u2026 is not a legal element"),
    (lambda: vexal.compare("Fe", "k" * 100_000, "Fe"), "X-ray " + "k" * 40 + "\u2026 is not a legal xray line"),
    (lambda: vexal.mac("Fe\x00O", 6.4), 'the absorber "Fe<U+0000>O": Unexpected character U+0000 at position 3'),
]


@pytest.mark.parametrize("call,message", TYPED)
def test_typed_text_in_messages_is_readable_and_short(call, message):
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == message


# How the file is spoilt -> the warning's text
MEASURED = [
    ("EMPMAC.DAT", lambda p: p.write_text(p.read_text() + "Fe,ka,Xx,100,probe\n"), "EMPMAC.DAT", "Xx"),
    ("LITMAC.DAT", lambda p: p.write_text(p.read_text() + "Fe,ka,Fe,-5,paper\n"), "LITMAC.DAT", "-5"),
]


@pytest.mark.parametrize("name,spoil,names,shows", MEASURED)
def test_measured_macs_that_cannot_be_read_are_warnings(folder, name, spoil, names, shows):
    spoil(folder / name)
    with pytest.warns(vexal.DataFileWarning) as caught:
        data = vexal.Data(folder)
    texts = [str(w.message) for w in caught if w.category is vexal.DataFileWarning]
    assert len(texts) == 1 and names in texts[0], texts
    assert shows is None or shows in texts[0]
    assert data.compare("Fe", "ka", "Fe")["line"] == "ka"


def test_a_method_file_that_cannot_be_read_is_a_warning_naming_it(folder):
    replace_line(folder / "LINES2.DAT", 3, "not numbers at all")
    with pytest.warns(vexal.DataFileWarning) as caught:
        vexal.load(folder)
    texts = [str(w.message) for w in caught]
    assert any("LINES2.DAT" in t for t in texts), texts
    assert vexal.no_value_reason("Fe", 6.4, "mac30") == "The MAC30 data file could not be read"
