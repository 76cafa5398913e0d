"""The examples of docs/python.md and of the README's Python section, run as
written: the reference stays true."""
import doctest
import pathlib

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]


@pytest.mark.parametrize("document", ["docs/python.md", "README.md"])
def test_the_examples_give_what_they_show(document):
    failed, tried = doctest.testfile(str(SOURCE / document), module_relative=False, report=True,
                                     optionflags=doctest.NORMALIZE_WHITESPACE)
    assert tried >= 4
    assert failed == 0


def test_the_reference_names_every_function():
    import vexal
    text = (SOURCE / "docs/python.md").read_text()
    for name in vexal.__all__:
        if not name.startswith("_"):
            assert f"`{name}" in text or f"vexal.{name}" in text, name
