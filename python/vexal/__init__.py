"""X-ray mass absorption coefficients (MACs) for electron-probe microanalysis.

The MAC core of Vexal over numpy arrays: McMaster's fits, Heinrich's MAC30 and
Armstrong's MACJTA, and the modern tabulations they are compared with (the rows
of methods()), for an element, a chemical formula or a list of mass fractions,
at any number of energies. Energies are in keV, MACs in cm^2/g.

Energies are rounded to single precision, as the core takes them, and every
energy, edge and MAC returned is the float64 nearest to the shortest decimal
that reads back as the core's single-precision value: 0.5249, not
0.5249000191688538; printed, it is the text vexal-cli prints.

Where a method has no value (an energy outside its range, an element its data
do not cover) the MAC is NaN and no_value_reason() says why. Bad input raises
ValueError with the message vexal-cli prints ("CU" may be the element Cu or a
formula of C and U, and is refused); an energy that is no number raises
TypeError; a data file that cannot be read raises OSError naming it. How an
input was read, where that may surprise ("FE" read as the element Fe, weight
percent), is a warning of the category VexalNote, as vexal-cli's notes.

The data are read once, on first use, from the program folder vexal-cli
reads: the folder named by VEXAL_PROGRAM_FOLDER; a build tree's; the per-user
folder (~/.local/share/vexal/) once a program's start has made it; else the
installed one (share/vexal). program_folder() says which; load() reads
another; Data(folder) holds one folder's tables beside the default ones.
Nothing is ever written there.

Array calls release the GIL and stop at Ctrl-C; the module may be used from
many threads.
"""
from ._vexal import (
    Data,
    DataFileWarning,
    VexalNote,
    __version__,
    compare,
    composition,
    data,
    edges,
    line_energy,
    load,
    mac,
    mac_parts,
    methods,
    no_value_codes,
    no_value_reason,
    program_folder,
    scan,
    transmission,
)
# Internal, for the tests; not part of the module's interface.
from ._vexal import _CACHE_BOUND_BYTES, _cache_bytes  # noqa: F401


class Composition(dict):
    """An absorber's mass fractions by element symbol, in order of atomic
    number, with the molar mass of its formula unit as written."""

    def __init__(self, fractions, molar_mass_g_mol):
        super().__init__(fractions)
        #: g/mol of the formula as written (Fe2O3: 159.69); None for mass fractions.
        self.molar_mass_g_mol = molar_mass_g_mol

    def __repr__(self):
        return f"Composition({dict.__repr__(self)}, molar_mass_g_mol={self.molar_mass_g_mol!r})"


__all__ = [
    "Composition", "Data", "DataFileWarning", "VexalNote", "__version__", "compare", "composition", "data",
    "edges", "line_energy", "load", "mac", "mac_parts", "methods", "no_value_codes", "no_value_reason",
    "program_folder", "scan", "transmission",
]
