#!/usr/bin/python3
"""Holds the reference tables of the program folder (CHANTLER.DAT, ELAM.DAT,
HENKE.DAT) and vexal-cli's evaluation of them against the libraries that the
tables come from.

    /usr/bin/python3 tests/peer/reference_agreement.py VEXAL_CLI DATA_FOLDER
    /usr/bin/python3 tests/peer/reference_agreement.py --self-check DATA_FOLDER

For each reference:
  - 10,000 random (element, energy) points, the same on every run, log-uniform
    over each element's energies, at least 0.5 % away from every edge: our
    MAC within 0.5 % of the library's (the total against xraydb's mu_chantler
    and mu_elam(kind='total'); Henke's photoabsorption, to which HENKE.DAT adds
    Elam's scattering, against libxray-absorption-perl's Henke cross-section
    through tests/peer/henke_totals.pl);
  - at every edge (an energy written twice) of every element, just below and
    just above it (E (1 -+ 1e-6)): ours within 0.5 % of the library's, so the
    step is the library's;
  - at every tabulated row that is no edge row, ours gives the tabulated value
    within 1e-6, in the column of the row's curve.
The program reads energies in single precision, so every point is taken at
such an energy, for the library too; at a row whose energy moves that way on a
steep slope (Chantler's close rows at its edges) ours is held to the file's
value at the energy the program reads. Points and rows lie where the
element's total has values (Elam's: from 0.1 to 800 keV, where all three of
its curves have them). Where a library reads its
own table otherwise than the file does (see henke_rules_part, cm_reordered),
random draws and edge sides are shown but not held to the 0.5 %.
"Ours" is vexal-cli (`--method KEY energy SYMBOL -`, run on a copy of
DATA_FOLDER, since a first start writes into its program folder); with
--self-check it is this script's own evaluation of the files by the same rules,
which checks the files against the libraries without the program.

Exit codes: 0 all agree, 1 a check failed, 77 xraydb or libxray-absorption-perl
is not installed (the test is then skipped).
"""

import argparse
import bisect
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
SEED = 20240611
RANDOM_POINTS = 10000
AGREEMENT = 0.005        # relative, ours against the library
EDGE_MARGIN = 0.005      # random points stay this far (relative) from an edge
EDGE_OFFSET = 1e-6       # the edge steps are read at E (1 -+ EDGE_OFFSET)
TABULATED = 1e-6         # ours against a tabulated row
PARTS = ["photo", "coherent", "incoherent", "total"]  # the CSV columns after energy_keV
SHOWN_FAILURES = 10

try:
    import numpy
    import xraydb
except ImportError as missing:
    print(f"reference_agreement: {missing}; install python3-xraydb", file=sys.stderr)
    sys.exit(SKIP)


# ---- our files ---------------------------------------------------------------

class Curve:
    """One curve of a reference file: its rows as written and as numbers."""

    def __init__(self, part, spline):
        self.part, self.spline = part, spline
        self.texts, self.energies, self.macs, self.d2 = [], [], [], []

    def edge_rows(self):
        """Indices of the rows of an energy written twice."""
        e = self.energies
        return {j for i in range(1, len(e)) if e[i] == e[i - 1] for j in (i - 1, i)}

    def value(self, kev):
        """The MAC (cm2/g) at kev: log-log linear or Elam's spline; None outside."""
        e, m = self.energies, self.macs
        if not e[0] <= kev <= e[-1]:
            return None
        k = bisect.bisect_right(e, kev) - 1  # at an edge itself: the value above it
        if e[k] == kev:
            return m[k]
        x0, x1 = math.log(e[k]), math.log(e[k + 1])
        y0, y1 = math.log(m[k]), math.log(m[k + 1])
        b = (math.log(kev) - x0) / (x1 - x0)
        a = 1.0 - b
        y = a * y0 + b * y1
        if self.spline:
            y += (x1 - x0) ** 2 / 6.0 * ((a ** 3 - a) * self.d2[k] + (b ** 3 - b) * self.d2[k + 1])
        return math.exp(y)


class Element:
    def __init__(self, symbol, z):
        self.symbol, self.z, self.curves = symbol, z, {}

    def energy_range(self):
        """Where all its curves, and so its total, have values (keV)."""
        return (max(c.energies[0] for c in self.curves.values()),
                min(c.energies[-1] for c in self.curves.values()))

    def edges(self):
        return sorted({c.energies[i] for c in self.curves.values() for i in c.edge_rows()})

    def values(self, kev):
        """Our evaluation: each part, and the total (the sum of the parts where
        the file has no total curve); None where there is no value."""
        out = {part: curve.value(kev) for part, curve in self.curves.items()}
        if "total" not in out:
            parts = list(out.values())
            out["total"] = None if None in parts else math.fsum(parts)
        return out


def read_reference(path):
    """The elements of a reference file by Z, in the file's order."""
    elements, curve, left = {}, None, 0
    with open(path) as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if left == 0:
                symbol, z, part, count = fields[0], int(fields[1]), fields[2], int(fields[3])
                element = elements.setdefault(z, Element(symbol, z))
                curve = element.curves[part] = Curve(part, fields[4:] == ["spline"])
                left = count
                continue
            curve.texts.append(fields[0])
            curve.energies.append(float(fields[0]))
            curve.macs.append(float(fields[1]))
            if curve.spline:
                curve.d2.append(float(fields[2]))
            left -= 1
    if left:
        raise SystemExit(f"reference_agreement: {path} ends {left} rows short")
    return elements


# ---- the libraries -----------------------------------------------------------

def by_element(points, evaluate):
    """Evaluates (element, kev) points one element at a time, in their order."""
    out = [0.0] * len(points)
    groups = {}
    for i, (element, _) in enumerate(points):
        groups.setdefault(element.z, []).append(i)
    for indices in groups.values():
        element = points[indices[0]][0]
        ev = numpy.array([points[i][1] * 1000.0 for i in indices])
        for i, value in zip(indices, numpy.atleast_1d(evaluate(element.symbol, ev))):
            out[i] = float(value)
    return out


def chantler_source(points):
    return by_element(points, xraydb.mu_chantler)


def elam_source(points):
    return by_element(points, lambda symbol, ev: xraydb.mu_elam(symbol, ev, kind="total"))


def henke_source(points):
    text = "".join(f"{element.z} {kev * 1000.0!r}\n" for element, kev in points)
    run = subprocess.run(["perl", os.path.join(HERE, "henke_totals.pl")], input=text,
                         capture_output=True, text=True, check=True)
    return [float(v) for v in run.stdout.split()]


def perl_henke_installed():
    return subprocess.run(["perl", "-MXray::Absorption", "-e", "Xray::Absorption->load('henke')"],
                          capture_output=True).returncode == 0


def henke_rules_part(element, kev):
    """Between rows where the Perl module's interpolation (ln f2 linear in E)
    and the file's (ln MAC linear in ln E, MAC proportional to f2 / E) can part
    by more than the agreement. They differ by (s - t) ln(f2_1 / f2_0), with t
    the fraction of the interval in E and s in ln E, most at
    E = (E1 - E0) / ln(E1 / E0). Only Henke's Mo, whose rows lie up to 67 %
    apart between 1 and 30 keV, has such intervals; in every other element
    they part by 0.42 % at most."""
    curve = next(iter(element.curves.values()))
    e, m = curve.energies, curve.macs
    k = bisect.bisect_right(e, kev)  # e[k - 1] <= kev < e[k]
    if not 0 < k < len(e):
        return False
    h = math.log(e[k] / e[k - 1])
    widest = (e[k] - e[k - 1]) / h
    t, s = (widest - e[k - 1]) / (e[k] - e[k - 1]), math.log(widest / e[k - 1]) / h
    return abs((s - t) * (math.log(m[k] / m[k - 1]) + h)) > AGREEMENT


def cm_reordered(element, kev):
    """xraydb's Elam photoabsorption of Cm lists a 4 keV row after its 4.009 keV
    edge and interpolates from it up to its 4.224 keV row; ELAM.DAT drops it."""
    return element.symbol == "Cm" and 4.0 <= kev < 4.224


REFERENCES = [
    # --method key, file, the part of ours that the library gives, the
    # library's MAC (cm2/g) of it at (element, keV) points, where the library
    # reads its own table otherwise than the file
    ("chantler", "CHANTLER.DAT", "total", chantler_source, lambda element, kev: False),
    ("elam", "ELAM.DAT", "total", elam_source, cm_reordered),
    ("henke", "HENKE.DAT", "photo", henke_source, henke_rules_part),
]


# ---- ours --------------------------------------------------------------------

def program_energy(kev):
    """The energy as the program reads it: in single precision (keV)."""
    return float(numpy.float32(kev))


def self_values(element, texts):
    return [element.values(program_energy(float(t))) for t in texts]


def cli_values(cli, folder, key):
    """vexal-cli's MACs of an element at energies given as text."""
    def evaluate(element, texts):
        command = [cli, "--method", key, "--program-folder", folder, "energy", element.symbol, "-", "--no-header"]
        run = subprocess.run(command, input="\n".join(texts) + "\n", capture_output=True, text=True)
        lines = run.stdout.splitlines()
        if run.returncode != 0 or len(lines) != len(texts):
            raise SystemExit(f"reference_agreement: {' '.join(command)}: status {run.returncode}, "
                             f"{len(lines)} lines for {len(texts)} energies\n{run.stderr}")
        out = []
        for text, line in zip(texts, lines):
            fields = line.split(",")
            if len(fields) != 1 + len(PARTS) or program_energy(float(fields[0])) != program_energy(float(text)):
                raise SystemExit(f"reference_agreement: {element.symbol} at {text} keV: line '{line}'")
            out.append({part: float(v) if v else None for part, v in zip(PARTS, fields[1:])})
        return out
    return evaluate


# ---- the checks --------------------------------------------------------------

def random_points(elements, departs):
    """RANDOM_POINTS held points, and the draws that fell where the library
    departs from the file, which are shown but not held to the agreement."""
    rng = random.Random(SEED)
    pool = list(elements.values())
    held, departing = [], []
    while len(held) < RANDOM_POINTS:
        element = rng.choice(pool)
        low, high = element.energy_range()
        kev = program_energy(math.exp(rng.uniform(math.log(low), math.log(high))))
        if low <= kev <= high and all(abs(kev / edge - 1.0) >= EDGE_MARGIN for edge in element.edges()):
            (departing if departs(element, kev) else held).append((element, kev))
    return held, departing


def edge_points(elements, departs):
    """Both sides of every edge where the element's total has values."""
    held, departing = [], []
    for element in elements.values():
        low, high = element.energy_range()
        for edge in element.edges():
            sides = [(element, program_energy(edge * (1.0 + side * EDGE_OFFSET))) for side in (-1, 1)]
            if all(low <= kev <= high for _, kev in sides):
                for point in sides:
                    (departing if departs(*point) else held).append(point)
    return held, departing


def tabulated_rows(elements):
    """(element, curve, row) of every row that is no edge row, where the
    element's total has values (a part may reach beyond) also at the row's
    energy in single precision (a first or last row may fall outside)."""
    out = []
    for element in elements.values():
        low, high = element.energy_range()
        for curve in element.curves.values():
            edge_rows = curve.edge_rows()
            out += [(element, curve, i) for i, e in enumerate(curve.energies)
                    if i not in edge_rows and low <= program_energy(e) <= high]
    return out


def relative(ours, expected):
    return math.inf if ours is None else abs(ours - expected) / expected


def where(element, kev):
    return f"{element.symbol} {kev:.9g} keV"


def summary(key, title, results):
    differences = sorted(r[0] for r in results)
    worst = max(results, key=lambda r: r[0])
    print(f"{key}: {title}: {len(results)} points, relative difference "
          f"p50 {statistics.median(differences):.2g}, max {worst[0]:.2g} ({worst[1]})")


def check(key, title, limit, results):
    """results: (relative difference, where, ours, expected). Prints the
    summary and the worst failures; True when every one is within limit."""
    summary(key, title, results)
    failures = sorted((r for r in results if not r[0] <= limit), key=lambda r: -r[0])
    for difference, place, ours, expected in failures[:SHOWN_FAILURES]:
        print(f"  FAIL {place}: ours {ours}, expected {expected:.9g}, relative difference {difference:.3g} > {limit:g}")
    if len(failures) > SHOWN_FAILURES:
        print(f"  ... {len(failures) - SHOWN_FAILURES} more")
    return not failures


def check_reference(key, elements, part, source, departs, ours):
    rand, rand_departing = random_points(elements, departs)
    edges, edges_departing = edge_points(elements, departs)
    rows = tabulated_rows(elements)
    groups = [("random points", rand, True), ("just below and above each edge", edges, True),
              ("random points where the library reads its table otherwise", rand_departing, False),
              ("edge sides where the library reads its table otherwise", edges_departing, False)]
    # Every point of an element in one evaluation of ours, in this order.
    texts = {}
    for _, points, _ in groups:
        for element, kev in points:
            texts.setdefault(element.z, []).append(repr(kev))
    for element, curve, i in rows:
        texts.setdefault(element.z, []).append(curve.texts[i])
    values = {z: iter(ours(elements[z], t)) for z, t in texts.items()}

    ok = True
    for title, points, held in groups:
        if not points:
            continue
        macs = [next(values[element.z])[part] for element, _ in points]
        results = [(relative(o, x), where(element, kev), o, x)
                   for (element, kev), o, x in zip(points, macs, source(points))]
        if held:
            ok &= check(key, title, AGREEMENT, results)
        else:
            summary(key, title + " (shown, not held)", results)
    results, off_row = [], 0
    for element, curve, i in rows:
        got = next(values[element.z])
        value = got[curve.part] if got[curve.part] is not None or len(element.curves) > 1 else got["total"]
        expected = curve.value(program_energy(curve.energies[i]))
        off_row += relative(expected, curve.macs[i]) > TABULATED
        results.append((relative(value, expected), f"{where(element, curve.energies[i])} {curve.part}",
                        value, expected))
    ok &= check(key, "tabulated rows", TABULATED, results)
    if off_row:
        print(f"{key}: {off_row} rows on slopes so steep that their energy in single precision moves the "
              f"file's value by more than {TABULATED:g}: held to the file's value at that energy")
    return ok


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--self-check", action="store_true",
                        help="evaluate the files with this script instead of vexal-cli")
    parser.add_argument("cli", nargs="?", help="the built vexal-cli")
    parser.add_argument("data", help="the program folder that holds the reference files")
    args = parser.parse_args(argv[1:])
    if not args.self_check and not args.cli:
        parser.error("name vexal-cli, or give --self-check")
    if not perl_henke_installed():
        print("reference_agreement: Xray::Absorption missing; install libxray-absorption-perl", file=sys.stderr)
        return SKIP
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "program")
        if not args.self_check:
            shutil.copytree(args.data, folder)
        ok = True
        for key, name, part, source, departs in REFERENCES:
            elements = read_reference(os.path.join(args.data, name))
            ours = self_values if args.self_check else cli_values(args.cli, folder, key)
            ok &= check_reference(key, elements, part, source, departs, ours)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
