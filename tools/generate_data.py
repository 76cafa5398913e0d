#!/usr/bin/python3
"""Writes the physical data files of Vexal's default program folder (data/).

    /usr/bin/python3 tools/generate_data.py OUTPUT_FOLDER

Writes ABSORB.DAT, XLINE.DAT, XEDGE.DAT, EDGES.DAT, LINES.DAT, LINES2.DAT,
ELEMENTS.DAT, CRYSTALS.DAT, the reference tables CHANTLER.DAT, ELAM.DAT and
HENKE.DAT and the published measured MACs LITMAC.DAT (from
tools/literature_macs.csv) into OUTPUT_FOLDER. Re-running it with the same sources gives
byte-identical files. Exit code 77 when a source is not installed.

Sources (Debian 12 packages, needed only to regenerate the files):
  - libxray-absorption-perl 3.0.1: the McMaster compilation (McMaster, Kerr
    Del Grande, Mallett and Hubbell, UCRL-50174, 1969), version 1.1 1999/05/21,
    /usr/share/perl5/Xray/Absorption/mcmaster.db, read by tools/mcmaster_dump.pl.
    Per element: K, L1, L2, L3 and M1 edges (eV), photoelectric fits a_k, a_l,
    a_m, a_n, coherent and incoherent fits, conversion factor (barns/atom per
    cm2/g).
  - libxray-absorption-perl 3.0.1: the Henke, Gullikson and Davis tables
    (At. Data Nucl. Data Tables 54, 1993), /usr/share/perl5/Xray/Absorption/
    henke.db, read by tools/henke_dump.pl: per element the energies (eV) and
    ln(f2), and the atomic weight of the package's element table.
  - python3-xraylib 4.0.0: element symbols, edge energies, line energies and
    photoelectric cross-sections; atomic weights of Es and Fm only.
  - python3-xraydb 4.4.7: the Elam, Ravel and Sieber tables (Radiat. Phys.
    Chem. 63, 2002), used for a line that xraylib lacks, and its atomic
    masses (current IUPAC standard atomic weights) for H to Cf. xraylib's
    own weights are older values (Au 197.2, Al 26.97) that an analyst would
    not expect in a quantitative correction.

Choices:
  ABSORB.DAT (keV; 2,900 numbers, provenance text after them)
  - K, L1, L2, L3, M1 edges and every fit as compiled; 0 where the
    compilation has none (light elements have no L2, L3 edge values).
  - M2..M5 edges from xraylib, only for elements whose compilation has an M
    fit (Zn and heavier); 0 for the others.
  - The elements of UnfitAbsorbers (84, 85, 87, 88, 89, 91, 93, 95..100) are
    records of zeros: the compilation has no fit for them.
  - Pm to Tm (61..69): the compilation's below-M5 fit repeats its M fit
    (N0, N1 equal to M0, M1 within 0.01), which is useless although their M5
    edges lie above 1 keV. N0, N1 are replaced by the least-squares line of
    ln(xraylib CSb_Photo, barns/atom) against ln(E/keV) over 101 points spaced
    evenly in ln(E), from min(1 keV, 0.8 x M5) up to 5 eV below M5. The
    interval reaches below 1 keV where M5 lies close above it (Pm, Sm, Eu,
    Gd, Tb); it stops 5 eV short of the edge because xraylib's tabulated
    cross-section already climbs the M5 step 2 to 3 eV below its own M5 edge
    energy for some of these elements.
  - Numbers are written as the shortest decimal that gives back the compiled
    value; derived fit values with 6 decimals; edges with 6 significant digits.
  XLINE.DAT, XEDGE.DAT (eV, float32 little-endian, 188-byte records, record
  Z + 2 for Z = 1..100; records 1 and 2 and the rest of each record are 0)
  - Lines ka = K-L3 (K-alpha1), kb = K-M3 (K-beta1), la = L3-M5 (L-alpha1),
    lb = L2-M4 (L-beta1), ma = M5-N6,7 (M-alpha1), mb = M4-N6 (M-beta):
    xraylib; where xraylib has none, the Elam table's Ka1, Kb1, La1, Lb1, Ma,
    Mb (this fills Be ka, Mg kb, and ma, mb of Sb..La and Eu); 0 where
    neither has the line (H, He, Li ka among them).
  - Edges K, L1..L3, M1..M5: xraylib; 0 where it has none.
  EDGES.DAT (eV, text; the format is in its header, see EDGES_FORMAT below):
  every edge K, L1..L3, M1..M5, N1..N7, O1..O7 that xraylib gives for elements
  1..100, one line each, as the single-precision value XEDGE.DAT stores for
  K..M5, written as the shortest decimal that reads back as it. xraylib rather
  than Elam's edge table: Elam's N, O and F K edges are those of the free
  molecules (409.9, 543.1, 696.7 eV), 8 to 11 eV above those of solids
  (401.6, 532.0, 685.4 eV), which are what an analyst's specimens show and
  what XEDGE.DAT holds.
  LINES.DAT (keV, delimited fields): two heading records of two quoted
  fields; 95 records "Z, K-alpha1, L-alpha1, M-alpha1" (the ka, la, ma values
  of XLINE.DAT); one heading record; 95 records "Z, K, L1..L3, M1..M5".
  LINES2.DAT (eV, blank-separated, the element symbol first): two heading
  lines; 99 lines of 12 emission columns: 1 Ka1, 2 Kb1, 3 La1, 4 Lb1, 5 Ka2
  (K-L2), 6 Kb3 (K-M2), 7 La2 (L3-M4), 8 Lb2 (L3-N5), 9 Lg1 (L2-N4), 10 Ma1,
  11 Mb, 12 Mg (M3-N5), each from xraylib, else from the Elam table of the
  same line (none for Lb2, which Elam gives only blended with Lb15), else 0;
  two heading lines; 99 lines of 12 edge columns: K, L1..L3, M1..M5, N1, 0, 0.
  ELEMENTS.DAT: see ELEMENT_DEFAULTS and OXIDES below. Symbols from xraylib;
  atomic weights from xraydb for Z = 1..98 and from xraylib for Es (254) and
  Fm (253), which xraydb lacks.
  CRYSTALS.DAT: see CRYSTALS below.
  CHANTLER.DAT, ELAM.DAT, HENKE.DAT (keV, cm2/g; the format is in their
  headers, see REFERENCE_FORMAT below): the sources' rows as tabulated, in
  ascending Z, numbers as C's %.9g.
  - CHANTLER.DAT: one "total" curve per element, xraydb's mu_total.
  - ELAM.DAT: "photo", "coherent" and "incoherent" spline curves per element,
    the MAC as exp of Elam's ln(MAC), the energy as exp of his ln(E/eV) / 1000,
    his second derivatives of ln(MAC) in ln(E) unchanged.
  - HENKE.DAT: a "photo" curve per element, mu/rho = 2 r_e lambda f2 N_A / A
    with CODATA 2018 constants and the package's own atomic weights (those its
    cross-sections use), so that the file agrees with its evaluator; then
    Elam's "coherent" and "incoherent" curves of the element, as in ELAM.DAT,
    which make the three a total.
  - Rows that a source lists below the energy of the row before (Elam's Cm
    photoabsorption at 4 keV, after its 4.009 keV edge), the middle one of three
    rows at one energy (Elam's photoabsorption of Ra, Po, Pu and Fr: xraydb
    takes the first below the edge and the last above it) and rows with a
    MAC <= 0 are dropped and named in the file's header.
"""

import json
import math
import os
import sqlite3
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MCMASTER_DB = "/usr/share/perl5/Xray/Absorption/mcmaster.db"
HENKE_DB = "/usr/share/perl5/Xray/Absorption/henke.db"
SKIP = 77  # the regeneration test reads this as "sources not installed"

try:
    import xraylib
    import xraydb
except ImportError as missing:
    print(f"generate_data: {missing}; install python3-xraylib and python3-xraydb", file=sys.stderr)
    sys.exit(SKIP)

ELEMENTS = 100
UNFIT_ABSORBERS = {84, 85, 87, 88, 89, 91, 93, 95, 96, 97, 98, 99, 100}
HC_KEV_ANGSTROM = 12.39842  # wavelength (angstrom) = HC / energy (keV)
R_ELECTRON_ANGSTROM = 2.8179403e-5  # classical electron radius

# Below-M5 fits that merely repeat the M fit are refitted (see the header).
SAME_FIT_TOLERANCE = 0.01
NFIT_POINTS = 101
NFIT_LOW_FRACTION = 0.8      # the fit starts at min(1 keV, 0.8 x M5)
NFIT_EDGE_GAP_KEV = 0.005    # and ends 5 eV below M5
EXPECTED_REFITTED = list(range(61, 70))  # Pm..Tm

# (xraylib line, Elam name or None) per column.
XLINE_COLUMNS = [
    ("KA1_LINE", "Ka1"), ("KB1_LINE", "Kb1"), ("LA1_LINE", "La1"),
    ("LB1_LINE", "Lb1"), ("MA1_LINE", "Ma"), ("MB_LINE", "Mb"),
]
LINES2_COLUMNS = [
    ("KA1_LINE", "Ka1"), ("KB1_LINE", "Kb1"), ("LA1_LINE", "La1"), ("LB1_LINE", "Lb1"),
    ("KA2_LINE", "Ka2"), ("KB3_LINE", "Kb3"), ("LA2_LINE", "La2"), ("LB2_LINE", None),
    ("LG1_LINE", "Lg1"), ("MA1_LINE", "Ma"), ("MB_LINE", "Mb"), ("MG_LINE", "Mg"),
]
NINE_EDGES = ["K_SHELL", "L1_SHELL", "L2_SHELL", "L3_SHELL",
              "M1_SHELL", "M2_SHELL", "M3_SHELL", "M4_SHELL", "M5_SHELL"]
# The shells of EDGES.DAT, named as the program labels their edges ("Pb N7").
EDGE_SHELLS = ["K", "L1", "L2", "L3", "M1", "M2", "M3", "M4", "M5",
               "N1", "N2", "N3", "N4", "N5", "N6", "N7", "O1", "O2", "O3", "O4", "O5", "O6", "O7"]
EDGES_FORMAT = [
    "Units: energy in eV.",
    "Format: lines starting with '#' and blank lines are comments. An edge is a line",
    "  <symbol> <Z> <shell> <energy eV>",
    "(shell: K, L1..L3, M1..M5, N1..N7 or O1..O7); elements in ascending Z, an element's",
    "edges in that order of shells; a shell without an edge has no line. An energy is",
    "the shortest decimal that reads back as the same single-precision number.",
]
RECORD_BYTES = 188

# CODATA 2018 (h, c, e and N_A exact) for the Henke MACs.
HC_EV_CM = 6.62607015e-34 * 299792458.0 / 1.602176634e-19 * 100.0  # wavelength (cm) = HC / energy (eV)
R_ELECTRON_CM = 2.8179403262e-13
AVOGADRO = 6.02214076e23

# Every reference table says what it holds and how to read it in its header;
# each file adds its own lines (what, source, citation, edges, dropped rows).
REFERENCE_FORMAT = [
    "Units: energy in keV, MAC (mass attenuation coefficient) in cm2/g.",
    "Format: lines starting with '#' and blank lines are comments. A curve is a line",
    "  <symbol> <Z> <part> <count> [spline]",
    "(part: total, photo, coherent or incoherent) and then <count> rows",
    "  <energy keV> <MAC cm2/g> [d2 ln(MAC) / d ln(E)2, spline curves only]",
    "in ascending energy; an energy written twice is an absorption edge, the value",
    "just below it first. Elements in ascending Z, an element's curves together.",
    "Between rows: ln(MAC) linear in ln(E); spline curves: Elam's cubic spline in",
    "(ln E, ln MAC) with the tabulated second derivatives. No value outside the",
    "first..last energy of a curve. Numbers are C's %.9g.",
]

# Analysing crystals. 2d in angstroms: LiF (200), PET (002), TAP (001) from
# their lattice spacings; the layered synthetic crystals at their nominal
# periods (LDE1 W/Si, LDE2 Ni/C, LDEB Mo/B4C). K is the refractive constant of
# n lambda = 2d sin(theta) (1 - K / n^2): K = r_e N_e (2d)^2 / (2 pi), with N_e
# the mean electron density (electrons per cubic angstrom): LiF 4 x 12 e in a
# cubic cell of 4.027 angstrom; PET 2 x 74 e in 6.08 x 6.08 x 8.72 angstrom;
# TAP 4 x 166 e in about 850 cubic angstrom; the multilayers from the bulk
# densities of their layers with 40 % of the period in the heavy layer
# (W 19.3, Si 2.33, Ni 8.9, C 2.2, Mo 10.2, B4C 2.52 g/cm3). The element and
# line stored with each crystal are a typical line measured on it.
CRYSTALS = [
    # name, 2d, electrons per cubic angstrom, element, line
    ("LIF", 4.0267, 0.735, "Fe", "ka"),
    ("PET", 8.742, 0.459, "Ca", "ka"),
    ("TAP", 25.757, 0.781, "Si", "ka"),
    ("LDE1", 60.0, 2.29, "O", "ka"),
    ("LDE2", 98.0, 1.42, "C", "ka"),
    ("LDEB", 145.0, 1.50, "B", "ka"),
]

# Default X-ray line and crystal by atomic number (first row whose upper
# bound holds Z): K lines up to Zn, L lines from Ga to Pt, M lines from Au,
# each excited at 15 kV with an overvoltage above 1.1, each within 0.2..0.9 of
# its crystal's 2d. H, He and Li have no K-alpha line within reach of these
# crystals (Li K-alpha is about 230 angstrom); they get "ka" and "LDEB" so that
# their records are valid, and cannot be analysed.
ELEMENT_DEFAULTS = [
    (5, "ka", "LDEB"), (6, "ka", "LDE2"), (8, "ka", "LDE1"), (14, "ka", "TAP"),
    (22, "ka", "PET"), (30, "ka", "LIF"), (37, "la", "TAP"), (56, "la", "PET"),
    (78, "la", "LIF"), (100, "ma", "PET"),
]
DEFAULTS_KV = 15.0
MIN_OVERVOLTAGE = 1.1
BRAGG_RANGE = (0.2, 0.9)  # wavelength / 2d
LINE_EDGE = {"ka": "K_SHELL", "la": "L3_SHELL", "ma": "M5_SHELL"}

# The common oxide as (cations, oxygens); (1, 0) where there is none (noble
# gases, halogens, O, Au, Fm). Rare earths as R2O3, Fe as FeO, U as UO2.
OXIDES = {
    1: (2, 1), 2: (1, 0), 3: (2, 1), 4: (1, 1), 5: (2, 3), 6: (1, 2), 7: (2, 5), 8: (1, 0),
    9: (1, 0), 10: (1, 0), 11: (2, 1), 12: (1, 1), 13: (2, 3), 14: (1, 2), 15: (2, 5),
    16: (1, 3), 17: (1, 0), 18: (1, 0), 19: (2, 1), 20: (1, 1), 21: (2, 3), 22: (1, 2),
    23: (2, 3), 24: (2, 3), 25: (1, 1), 26: (1, 1), 27: (1, 1), 28: (1, 1), 29: (1, 1),
    30: (1, 1), 31: (2, 3), 32: (1, 2), 33: (2, 5), 34: (1, 2), 35: (1, 0), 36: (1, 0),
    37: (2, 1), 38: (1, 1), 39: (2, 3), 40: (1, 2), 41: (2, 5), 42: (1, 3), 43: (2, 7),
    44: (1, 2), 45: (2, 3), 46: (1, 1), 47: (2, 1), 48: (1, 1), 49: (2, 3), 50: (1, 2),
    51: (2, 3), 52: (1, 2), 53: (1, 0), 54: (1, 0), 55: (2, 1), 56: (1, 1), 57: (2, 3),
    58: (2, 3), 59: (2, 3), 60: (2, 3), 61: (2, 3), 62: (2, 3), 63: (2, 3), 64: (2, 3),
    65: (2, 3), 66: (2, 3), 67: (2, 3), 68: (2, 3), 69: (2, 3), 70: (2, 3), 71: (2, 3),
    72: (1, 2), 73: (2, 5), 74: (1, 3), 75: (2, 7), 76: (1, 4), 77: (1, 2), 78: (1, 2),
    79: (1, 0), 80: (1, 1), 81: (2, 1), 82: (1, 1), 83: (2, 3), 84: (1, 2), 85: (1, 0),
    86: (1, 0), 87: (2, 1), 88: (1, 1), 89: (2, 3), 90: (1, 2), 91: (2, 5), 92: (1, 2),
    93: (1, 2), 94: (1, 2), 95: (1, 2), 96: (2, 3), 97: (1, 2), 98: (2, 3), 99: (2, 3),
    100: (1, 0),
}


def fail(message):
    print(f"generate_data: {message}", file=sys.stderr)
    sys.exit(1)


# ---- sources -----------------------------------------------------------------

def perl_dump(script, database):
    """What a Perl helper of tools/ prints for a database of libxray-absorption-perl, read as JSON."""
    if not os.path.exists(database):
        print(f"generate_data: {database} missing; install libxray-absorption-perl", file=sys.stderr)
        sys.exit(SKIP)
    dump = subprocess.run(["perl", os.path.join(HERE, script), database],
                          check=True, capture_output=True, text=True).stdout
    return json.loads(dump)


def load_mcmaster():
    """The compilation by atomic number, through the Perl helper."""
    table = perl_dump("mcmaster_dump.pl", MCMASTER_DB)
    return {int(v["number"]): v for v in table.values() if isinstance(v, dict) and int(v["number"]) > 0}


def edge_kev(z, shell):
    try:
        return xraylib.EdgeEnergy(z, getattr(xraylib, shell))
    except ValueError:
        return 0.0


def elam_lines(z):
    try:
        return xraydb.xray_lines(z)
    except Exception:  # no Elam data for this element
        return {}


def line_ev(z, xrl_line, elam_name):
    """Emission energy (eV) from xraylib, else from the Elam table, else 0."""
    try:
        energy = xraylib.LineEnergy(z, getattr(xraylib, xrl_line))
        if energy > 0:
            return energy * 1000.0
    except ValueError:
        pass
    if elam_name:
        line = elam_lines(z).get(elam_name)
        if line is not None and line.energy > 0:
            return float(line.energy)
    return 0.0


# ---- number text -------------------------------------------------------------

def compiled(text):
    """A compiled number as the shortest decimal that reads back to it."""
    value = float(text)
    return "0" if value == 0 else repr(value)


def edge_text(kev):
    return "0" if kev == 0 else f"{kev:.6g}"


# ---- ABSORB.DAT --------------------------------------------------------------

def fit_below_m5(z, m5):
    """Least-squares line of ln(photoelectric, barns/atom) against ln(E/keV)."""
    low = min(1.0, NFIT_LOW_FRACTION * m5)
    high = m5 - NFIT_EDGE_GAP_KEV
    xs = [math.log(low) + (math.log(high) - math.log(low)) * k / (NFIT_POINTS - 1)
          for k in range(NFIT_POINTS)]
    ys = [math.log(xraylib.CSb_Photo(z, math.exp(x))) for x in xs]
    n = len(xs)
    mean_x, mean_y = math.fsum(xs) / n, math.fsum(ys) / n
    slope = (math.fsum((x - mean_x) * (y - mean_y) for x, y in zip(xs, ys))
             / math.fsum((x - mean_x) ** 2 for x in xs))
    return mean_y - slope * mean_x, slope, low, high


def absorb_records(mcmaster):
    """Per element: nine edge texts and the twenty coefficient texts."""
    records, refitted, notes = {}, [], []
    for z in range(1, ELEMENTS + 1):
        r = mcmaster.get(z)
        if z in UNFIT_ABSORBERS or r is None:
            records[z] = (["0"] * 9, ["0"] * 20)
            continue
        edges = [float(r[k]) / 1000.0 for k in ("energy_k", "energy_l1", "energy_l2", "energy_l3", "energy_m")]
        has_m_fit = float(r["a_m"][0]) != 0
        edges += [edge_kev(z, s) for s in NINE_EDGES[5:]] if has_m_fit else [0.0] * 4
        real = [e for e in edges if e > 0]
        if real != sorted(real, reverse=True):
            fail(f"edges of element {z} are not in descending order: {edges}")
        edge_texts = [edge_text(e) for e in edges]
        n0, n1 = compiled(r["a_n"][0]), compiled(r["a_n"][1])
        m = [float(v) for v in r["a_m"][:2]]
        n = [float(v) for v in r["a_n"][:2]]
        if has_m_fit and edges[8] > 1.0 and all(abs(a - b) < SAME_FIT_TOLERANCE for a, b in zip(m, n)):
            a, b, low, high = fit_below_m5(z, edges[8])
            n0, n1 = f"{a:.6f}", f"{b:.6f}"
            refitted.append(z)
            notes.append(f"  Z={z}: N0={n0} N1={n1} from {low:.4f} to {high:.4f} keV")
        coefficients = ([compiled(r["conversion"]), n0, n1] + [compiled(v) for v in r["a_m"][:2]]
                        + [compiled(v) for v in r["a_l"][:3]] + [compiled(v) for v in r["a_k"]]
                        + [compiled(v) for v in r["coherent"]] + [compiled(v) for v in r["incoherent"]])
        records[z] = (edge_texts, coefficients)
    if refitted != EXPECTED_REFITTED:
        fail(f"refitted below-M5 fits of {refitted}, expected {EXPECTED_REFITTED}")
    return records, notes


def write_absorb(folder, mcmaster):
    records, notes = absorb_records(mcmaster)
    lines = [", ".join(records[z][0]) for z in range(1, ELEMENTS + 1)]
    for first in range(0, 20, 5):
        lines += [", ".join(records[z][1][first:first + 5]) for z in range(1, ELEMENTS + 1)]
    lines += [
        "",
        "End of data: 2900 numbers above, nothing below is read.",
        "ABSORB.DAT of Vexal, written by tools/generate_data.py.",
        "Rows 1-100: edges K L1 L2 L3 M1 M2 M3 M4 M5 (keV) of elements 1-100.",
        "Rows 101-500: per element C N0 N1 M0 M1 / L0 L1 L2 K0 K1 / K2 K3 H0 H1 H2 / H3 I0 I1 I2 I3.",
        "Source: McMaster et al. UCRL-50174 (1969) as compiled in libxray-absorption-perl",
        "(mcmaster.db, version 1.1 1999/05/21): K L1 L2 L3 M1 edges, every fit, conversion C.",
        "M2-M5 edges from xraylib 4.0.0, for the elements with an M fit.",
        "Elements 84 85 87 88 89 91 93 95-100 have no fit: zero records.",
        "Pm-Tm (61-69): N0 N1 fitted by least squares to ln(xraylib CSb_Photo) vs ln(E/keV)",
        "below M5, since the compilation repeats the M fit there:",
    ] + notes
    write_text(folder, "ABSORB.DAT", lines)


# ---- XLINE.DAT, XEDGE.DAT ----------------------------------------------------

def xline_row(z):
    return [line_ev(z, xrl, elam) for xrl, elam in XLINE_COLUMNS]


def xedge_row(z):
    return [edge_kev(z, s) * 1000.0 for s in NINE_EDGES]


def single_text(value):
    """The shortest decimal that reads back as the same single-precision number."""
    single = struct.unpack("<f", struct.pack("<f", value))[0]
    for digits in range(1, 10):
        text = f"{single:.{digits}g}"
        if "e" in text:  # plain digits: 15200, not 1.52e+04
            text = f"{float(text):f}".rstrip("0").rstrip(".")
        if struct.unpack("<f", struct.pack("<f", float(text)))[0] == single:
            return text
    fail(f"no decimal for {value}")


def write_edges(folder):
    lines = ["# EDGES.DAT of Vexal, written by tools/generate_data.py.",
             "# The absorption edges of every shell of every element, K to O7, for the edges",
             "# that the notes name and the plot marks; each method's curve keeps its own edges.",
             f"# Source: python3-xraylib {xraylib.__version__}, EdgeEnergy; K to M5 as XEDGE.DAT holds them.",
             "# Citation: T. Schoonjans et al., Spectrochim. Acta B 66, 776 (2011) (xraylib).",
             "# xraylib, not Elam's edge table: Elam's N, O and F K edges are those of the free",
             "#   molecules (409.9, 543.1, 696.7 eV), 8 to 11 eV above those of solids.",
             f"# Elements {xraylib.AtomicNumberToSymbol(1)} to {xraylib.AtomicNumberToSymbol(ELEMENTS)}"
             f" (Z = 1..{ELEMENTS})."]
    rows = []
    for z in range(1, ELEMENTS + 1):
        symbol = xraylib.AtomicNumberToSymbol(z)
        for shell in EDGE_SHELLS:
            energy = edge_kev(z, shell + "_SHELL") * 1000.0
            if energy > 0:
                rows.append(f"{symbol} {z} {shell} {single_text(energy)}")
    lines += [f"# {len(rows)} edges."] + [f"# {t}" for t in EDGES_FORMAT] + rows
    write_text(folder, "EDGES.DAT", lines)


def write_binary(folder, name, rows):
    data = bytearray(RECORD_BYTES * 2)  # records 1 and 2 are not read
    for z in range(1, ELEMENTS + 1):
        record = struct.pack(f"<{len(rows[z])}f", *rows[z])
        data += record + bytes(RECORD_BYTES - len(record))
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- LINES.DAT, LINES2.DAT ---------------------------------------------------

def write_lines(folder, xlines):
    count = 95
    out = ['"LINES.DAT of Vexal: emission and edge energies in keV","elements 1 to 95; xraylib 4.0.0, Elam tables"',
           '"Z, K-alpha1, L-alpha1, M-alpha1","emission energies (keV)"']
    for z in range(1, count + 1):
        ka, la, ma = xlines[z][0], xlines[z][2], xlines[z][4]
        out.append(", ".join([str(z)] + [f"{e / 1000.0:.5f}" for e in (ka, la, ma)]))
    out.append('"Z, K, L1, L2, L3, M1, M2, M3, M4, M5","absorption edge energies (keV)"')
    for z in range(1, count + 1):
        out.append(", ".join([str(z)] + [f"{edge_kev(z, s):.5f}" for s in NINE_EDGES]))
    write_text(folder, "LINES.DAT", out)


def write_lines2(folder):
    count = 99
    symbol = xraylib.AtomicNumberToSymbol
    out = ["LINES2.DAT of Vexal: X-ray emission energies (eV) of elements 1 to 99; xraylib 4.0.0, Elam tables",
           "El Ka1 Kb1 La1 Lb1 Ka2 Kb3 La2 Lb2 Lg1 Ma1 Mb Mg"]
    for z in range(1, count + 1):
        out.append(" ".join([symbol(z)] + [f"{line_ev(z, xrl, elam):.2f}" for xrl, elam in LINES2_COLUMNS]))
    out += ["Absorption edge energies (eV) of elements 1 to 99; xraylib 4.0.0",
            "El K L1 L2 L3 M1 M2 M3 M4 M5 N1 - -"]
    for z in range(1, count + 1):
        edges = [edge_kev(z, s) * 1000.0 for s in NINE_EDGES + ["N1_SHELL"]] + [0.0, 0.0]
        out.append(" ".join([symbol(z)] + [f"{e:.2f}" for e in edges]))
    write_text(folder, "LINES2.DAT", out)


# ---- ELEMENTS.DAT, CRYSTALS.DAT ----------------------------------------------

def crystal_k(two_d, electrons_per_a3):
    return R_ELECTRON_ANGSTROM * electrons_per_a3 * two_d ** 2 / (2.0 * math.pi)


def atomic_weight(z):
    """Standard atomic weight: xraydb's current values, xraylib's where xraydb has none."""
    if z <= 98:
        return round(xraydb.atomic_mass(z), 4)
    return xraylib.AtomicWeight(z)


def element_default(z):
    for upper, line, crystal in ELEMENT_DEFAULTS:
        if z <= upper:
            return line, crystal
    fail(f"no default line for element {z}")


def check_default(z, line, crystal, xlines):
    """The default line must exist, be excited at 15 kV and fit its crystal."""
    if z <= 3:
        return
    energy_ev = xlines[z][["ka", "kb", "la", "lb", "ma", "mb"].index(line)]
    edge = edge_kev(z, LINE_EDGE[line])
    if energy_ev <= 0 or edge <= 0:
        fail(f"element {z}: no {line} line or edge")
    if DEFAULTS_KV / edge <= MIN_OVERVOLTAGE:
        fail(f"element {z}: {line} overvoltage {DEFAULTS_KV / edge:.3f} at {DEFAULTS_KV} kV")
    two_d = next(c[1] for c in CRYSTALS if c[0] == crystal)
    ratio = HC_KEV_ANGSTROM / (energy_ev / 1000.0) / two_d
    if not BRAGG_RANGE[0] <= ratio <= BRAGG_RANGE[1]:
        fail(f"element {z}: {line} on {crystal} at wavelength/2d {ratio:.3f}")


def write_elements(folder, xlines):
    out = []
    for z in range(1, ELEMENTS + 1):
        symbol = xraylib.AtomicNumberToSymbol(z)
        line, crystal = element_default(z)
        check_default(z, line, crystal, xlines)
        cations, oxygens = OXIDES[z]
        weight = atomic_weight(z)
        if not 1 <= weight <= 254:
            fail(f"element {z}: atomic weight {weight}")
        out.append(f'{z},"{symbol}","{symbol}","{line}","{crystal}",{weight:g},{cations},{oxygens}')
    write_text(folder, "ELEMENTS.DAT", out)


def write_crystals(folder):
    out = []
    for name, two_d, density, element, line in CRYSTALS:
        k = crystal_k(two_d, density)
        if not (1 < two_d <= 300 and k >= 0):
            fail(f"crystal {name} out of range")
        out.append(f'"{name}",{two_d:g},{k:.3g},"{element}","{line}"')
    write_text(folder, "CRYSTALS.DAT", out)


# ---- CHANTLER.DAT, ELAM.DAT, HENKE.DAT ---------------------------------------

def xraydb_tables():
    """xraydb's database, read-only, and its version (e.g. "8.1")."""
    path = os.path.join(os.path.dirname(xraydb.__file__), "xraydb.sqlite")
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    version = db.execute("SELECT tag FROM Version ORDER BY id DESC LIMIT 1").fetchone()[0]
    return db, version


def load_henke():
    """The Henke tables by atomic number, through the Perl helper."""
    return perl_dump("henke_dump.pl", HENKE_DB)


def g9(x):
    return format(x, ".9g")


class Curve:
    """One curve of a reference table: rows (keV, MAC[, second derivative])."""

    def __init__(self, symbol, z, part, rows, spline=False):
        self.symbol, self.z, self.part, self.spline = symbol, z, part, spline
        self.rows, self.dropped = [], []
        for row in rows:
            self.add(row)
        self.check_written_energies()

    def add(self, row):
        """Keeps a source row, or drops it with the reason."""
        if row[1] <= 0:
            self.dropped.append((row, "MAC <= 0"))
        elif self.rows and row[0] < self.rows[-1][0]:
            self.dropped.append((row, f"below the row before ({g9(self.rows[-1][0])} keV)"))
        elif len(self.rows) > 1 and row[0] == self.rows[-2][0]:
            # Three rows at one energy: below the edge is the first, above it the
            # last (as xraydb interpolates); the middle one is never used.
            self.dropped.append((self.rows.pop(), "the middle of three rows at one energy"))
            self.rows.append(row)
        else:
            self.rows.append(row)

    def check_written_energies(self):
        """As %.9g text the energies keep their order, and only the same
        energies come out the same."""
        texts = [g9(row[0]) for row in self.rows]
        for i in range(1, len(texts)):
            same_text, same_energy = texts[i] == texts[i - 1], self.rows[i][0] == self.rows[i - 1][0]
            if float(texts[i]) < float(texts[i - 1]) or same_text != same_energy:
                fail(f"{self.symbol} {self.part}: rows {i} and {i + 1} lose their order in %.9g")

    def edges(self):
        """(energy, whether the MAC steps there) of each energy written twice."""
        return [(self.rows[i][0], self.rows[i][1] != self.rows[i - 1][1])
                for i in range(1, len(self.rows)) if self.rows[i][0] == self.rows[i - 1][0]]

    def lines(self):
        head = f"{self.symbol} {self.z} {self.part} {len(self.rows)}" + (" spline" if self.spline else "")
        return [head] + [" ".join(g9(v) for v in row) for row in self.rows]


def chantler_curves(db):
    out = []
    for z, symbol, energy, mu in db.execute(
            "SELECT e.atomic_number, c.element, c.energy, c.mu_total FROM Chantler c "
            "JOIN elements e ON e.element = c.element ORDER BY e.atomic_number"):
        rows = [(e / 1000.0, m) for e, m in zip(json.loads(energy), json.loads(mu))]
        out.append([Curve(symbol, z, "total", rows)])
    return out


ELAM_PARTS = [  # part, table, column of ln(MAC), column of its second derivative
    ("photo", "photoabsorption", "log_photoabsorption", "log_photoabsorption_spline"),
    ("coherent", "scattering", "log_coherent_scatter", "log_coherent_scatter_spline"),
    ("incoherent", "scattering", "log_incoherent_scatter", "log_incoherent_scatter_spline"),
]


def elam_curve(db, symbol, z, part, table, values, splines):
    """One of Elam's curves of an element; None where he has no table of it."""
    found = db.execute(f"SELECT log_energy, {values}, {splines} FROM {table} WHERE element = ?",
                       (symbol,)).fetchone()
    if found is None:
        return None
    ln_e, ln_mac, d2 = (json.loads(column) for column in found)
    rows = [(math.exp(x) / 1000.0, math.exp(y), s) for x, y, s in zip(ln_e, ln_mac, d2)]
    return Curve(symbol, z, part, rows, spline=True)


def elam_curves(db, parts=ELAM_PARTS):
    """Elam's curves of `parts` by atomic number, for the elements he tabulates."""
    out = {}
    for z, symbol in db.execute("SELECT atomic_number, element FROM elements ORDER BY atomic_number").fetchall():
        curves = [c for c in (elam_curve(db, symbol, z, *part) for part in parts) if c is not None]
        if curves:
            if len(curves) != len(parts):
                fail(f"Elam tables of {symbol} are incomplete")
            out[z] = curves
    return out


def henke_mac(energy_ev, ln_f2, weight):
    """Photoabsorption MAC (cm2/g) from f2: 2 r_e lambda f2 N_A / A."""
    return 2.0 * R_ELECTRON_CM * (HC_EV_CM / energy_ev) * math.exp(ln_f2) * AVOGADRO / weight


def henke_curves(henke, scattering):
    """Henke's photoabsorption of each element, with Elam's coherent and
    incoherent scattering of the same element (`scattering`, by atomic number)."""
    out = []
    for element in henke["elements"]:
        weight = float(element["weight"])
        rows = [(float(e) / 1000.0, henke_mac(float(e), float(f), weight))
                for e, f in zip(element["energy"], element["ln_f2"])]
        if element["z"] not in scattering:
            fail(f"Elam has no scattering of {element['symbol']}")
        out.append([Curve(element["symbol"], element["z"], "photo", rows)] + scattering[element["z"]])
    return out


def henke_weights(henke, width=84):
    """'H 1.008, He 4.003, ...' in lines of at most width characters."""
    lines, line = [], " "
    for element in henke["elements"]:
        item = f" {element['symbol']} {element['weight']},"
        if len(line) + len(item) > width:
            lines.append(line)
            line = " "
        line += item
    return lines + [line.rstrip(",") + "."]


def element_runs(curves):
    """Element symbols with runs of consecutive Z joined: 'H-Ne, Ga'."""
    runs = []
    for c in sorted(curves, key=lambda c: c.z):
        if runs and c.z == runs[-1][-1].z + 1:
            runs[-1].append(c)
        else:
            runs.append([c])
    return ", ".join(r[0].symbol if len(r) == 1 else f"{r[0].symbol}-{r[-1].symbol}" for r in runs)


def bound_text(curves, value):
    """The value most curves share, and the others with their elements."""
    by_value = {}
    for c in curves:
        by_value.setdefault(value(c), []).append(c)
    common = max(by_value, key=lambda v: (len(by_value[v]), -v))
    others = [f"{element_runs(cs)} {g9(v)}" for v, cs in sorted(by_value.items()) if v != common]
    return g9(common) + (f" ({'; '.join(others)})" if others else "")


def energy_ranges(curves):
    """Each part's first and last energies (keV), parts alike said once."""
    parts = {}
    for c in (c for element in curves for c in element):
        parts.setdefault(c.part, []).append(c)
    texts = {}
    for part, cs in parts.items():
        text = f"from {bound_text(cs, lambda c: c.rows[0][0])} to {bound_text(cs, lambda c: c.rows[-1][0])}"
        texts.setdefault(text, []).append(part)
    return "; ".join(f"{', '.join(ps)} {text}" for text, ps in texts.items())


def edges_text(all_curves):
    """How many energies are written twice, with a step or the same MAC twice."""
    steps = [f"{c.symbol} {g9(e)}" for c in all_curves for e, step in c.edges() if step]
    joins = [e for c in all_curves for e, step in c.edges() if not step]
    count = len(steps) + len(joins)
    text = f"{count} {'energy' if count == 1 else 'energies'} written twice, {len(steps)} with a step"
    text += f" ({', '.join(steps)} keV)" if len(steps) <= 4 else ""
    if joins:
        text += f", {len(joins)} with the same MAC twice ({sum(1 for e in joins if abs(e - 1.0) < 1e-5)} at 1 keV)"
    return text


def write_reference(folder, name, about, edges_note, curves):
    all_curves = [c for element in curves for c in element]
    dropped = [f"  {c.symbol} {c.part} {g9(row[0])} keV {g9(row[1])} cm2/g: {why}"
               for c in all_curves for row, why in c.dropped]
    first, last = curves[0][0], curves[-1][0]
    lines = [f"# {name} of Vexal, written by tools/generate_data.py."] + [f"# {t}" for t in about]
    lines += [f"# Elements {first.symbol} to {last.symbol} (Z = {first.z}..{last.z}), {len(curves)} elements.",
              f"# Energies (keV): {energy_ranges(curves)}.",
              f"# Edges: {edges_text(all_curves)}.", f"# {edges_note}"]
    lines += [f"# {t}" for t in REFERENCE_FORMAT]
    lines += ([f"# {len(dropped)} source rows dropped:"] + ["#" + t for t in dropped]) if dropped else ["# No source row dropped."]
    for element in curves:
        for curve in element:
            lines += curve.lines()
    write_text(folder, name, lines)


def write_references(folder, henke):
    db, db_version = xraydb_tables()
    source = f"python3-xraydb {xraydb.__version__} (xraydb.sqlite, database version {db_version})"
    write_reference(folder, "CHANTLER.DAT", [
        "Chantler's FFAST tables: the total mass attenuation coefficient (photoelectric",
        "absorption plus coherent and incoherent scattering), one 'total' curve per element.",
        f"Source: {source}, table Chantler, column mu_total.",
        "Citation: C. T. Chantler, J. Phys. Chem. Ref. Data 24, 71 (1995) and 29, 597 (2000);",
        "  NIST X-Ray Form Factor, Attenuation and Scattering Tables (FFAST).",
    ], "The table samples its other edges on a fine grid of close energies.",
        chantler_curves(db))
    write_reference(folder, "ELAM.DAT", [
        "The Elam, Ravel and Sieber tables: photoabsorption, coherent and incoherent",
        "scattering, each with Elam's spline second derivatives; their total is the sum of",
        "the three, each evaluated on its own grid.",
        f"Source: {source}, tables photoabsorption and scattering.",
        "Citation: W. T. Elam, B. D. Ravel and J. R. Sieber, Radiat. Phys. Chem. 63, 121 (2002).",
    ], "At 1 keV the MAC is written twice to join two pieces of Elam's splines.",
        list(elam_curves(db).values()))
    write_reference(folder, "HENKE.DAT", [
        "The Henke, Gullikson and Davis tables: the photoabsorption MAC from the",
        "imaginary part f2 of the atomic scattering factor, mu/rho = 2 r_e lambda f2 N_A / A,",
        "one 'photo' curve per element. The tables have no scattering cross-sections: each",
        "element's 'coherent' and 'incoherent' curves are Elam's (as in ELAM.DAT), so that the",
        "sum of the three is the total attenuation, as the other references give it. The total",
        "starts where Elam's scattering does, at 0.1 keV.",
        f"Source: libxray-absorption-perl 3.0.1, Xray/Absorption/henke.db version {henke['version']};",
        f"  scattering: {source}, table scattering.",
        "Constants: CODATA 2018: r_e = 2.8179403262e-15 m, h c = 1.239841984e-6 eV m,",
        "  N_A = 6.02214076e23 /mol. A: the atomic weights of the same package",
        "  (Xray::Absorption's element table, which its Henke cross-sections use):",
    ] + henke_weights(henke) + [
        "Citation: B. L. Henke, E. M. Gullikson and J. C. Davis, At. Data Nucl. Data Tables",
        "  54, 181 (1993); scattering: W. T. Elam, B. D. Ravel and J. R. Sieber, Radiat. Phys.",
        "  Chem. 63, 121 (2002).",
    ], "The table writes its other edges as two rows 0.2 eV apart.",
        henke_curves(henke, elam_curves(db, ELAM_PARTS[1:])))


# ---- LITMAC.DAT ---------------------------------------------------------------

# The publications of tools/literature_macs.csv, shortened for the records'
# source field (the file's header and docs/program-folder.md cite them whole).
LITERATURE_SOURCES = {
    "Bastin & Heijligers": "Bastin & Heijligers 1985-1989",
    "Pouchou & Pichoir 1991": "Pouchou & Pichoir 1991",
}


def literature_source(text):
    for start, short in LITERATURE_SOURCES.items():
        if text.startswith(start):
            return short
    fail(f"literature_macs.csv: no short name for the source {text!r}")


def write_litmac(folder):
    import csv
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "literature_macs.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    lines = [
        "# LITMAC.DAT of Vexal, written by tools/generate_data.py from tools/literature_macs.csv.",
        "# Mass absorption coefficients measured by electron-probe microanalysis and",
        "# published, in EMPMAC.DAT's record format: emitter, line, absorber, MAC in",
        "# cm2/g, source. Vexal shows them wherever it shows EMPMAC.DAT's records, after",
        "# them and marked as literature, and recommends their mean where the analyst",
        "# has measured nothing.",
        "# Sources:",
        "#   Bastin & Heijligers 1985-1989: G. F. Bastin and H. J. M. Heijligers (1985, 1988,",
        "#     1989), as quoted in V. D. Scott, G. Love and S. J. B. Reed, Quantitative",
        "#     Electron-Probe Microanalysis, 2nd ed. (1995), EPMA-fitted.",
        "#   Pouchou & Pichoir 1991: J.-L. Pouchou and F. Pichoir, in Electron Probe",
        "#     Quantitation (K. F. J. Heinrich and D. E. Newbury, eds.), Plenum (1991),",
        "#     EPMA-fitted.",
        "# Read from the NIST EPQ library (public domain), MassAbsorptionCoefficient.java,",
        "# which quotes the papers. Several records for one pair come from different papers.",
    ]
    for r in rows:
        lines.append(f"{r['emitter']},{r['line']},{r['absorber']},{r['mac_cm2g']},"
                     f"\"{literature_source(r['source'])}\"")
    write_text(folder, "LITMAC.DAT", lines)


# ---- main --------------------------------------------------------------------

def write_text(folder, name, lines):
    with open(os.path.join(folder, name), "w", newline="") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) != 2:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    folder = argv[1]
    os.makedirs(folder, exist_ok=True)
    mcmaster = load_mcmaster()
    xlines = {z: xline_row(z) for z in range(1, ELEMENTS + 1)}
    write_absorb(folder, mcmaster)
    write_binary(folder, "XLINE.DAT", xlines)
    write_binary(folder, "XEDGE.DAT", {z: xedge_row(z) for z in range(1, ELEMENTS + 1)})
    write_edges(folder)
    write_lines(folder, xlines)
    write_lines2(folder)
    write_elements(folder, xlines)
    write_crystals(folder)
    write_references(folder, load_henke())
    write_litmac(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
