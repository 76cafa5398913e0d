#!/usr/bin/python3
"""Scores every row of Vexal's method table against the published MACs of LITMAC.DAT.

    /usr/bin/python3 tools/validate_macs.py VEXAL_CLI PROGRAM_FOLDER [--write DOCS_FOLDER] [--check REPORT]

For every pair (emitter line in an absorber) of PROGRAM_FOLDER/LITMAC.DAT it asks
`vexal-cli compare` for the rows' values at the line, once with a copy of the
folder whose LITMAC.DAT lacks that pair's records: the recommended value is
then the one of the rule, as for a pair nobody has measured (leave-one-out).
Each row's factor for a record is exp|ln(row / measured)|; a row is scored by
the median and the 90th percentile of its factors and the share within 25 %,
overall and by class of pair.

--write writes DOCS_FOLDER/validation.md and DOCS_FOLDER/validation.png.
--check fails (exit 1) when the recommended value scores worse than REPORT
says (its median or 90th-percentile factor higher, its coverage outside
one half to nine tenths).
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROWS = ["mcmaster", "mac30", "macjta", "chantler", "elam", "henke", "median", "recommended"]
ROW_NAMES = {"mcmaster": "McMaster", "mac30": "MAC30", "macjta": "MACJTA", "chantler": "Chantler", "elam": "Elam",
             "henke": "Henke", "median": "references' median", "recommended": "**recommended** (leave-one-out)"}
LIGHT, HEAVY = 20, 30  # B-O K-alpha absorbers: light up to Ca, 3d up to Zn, heavy beyond
SCORE_LINE = re.compile(r"<!-- score: median ([0-9.]+) p90 ([0-9.]+) coverage ([0-9.]+) -->")


def read_records(path):
    """LITMAC.DAT's records as (emitter, line, absorber, mac, text of the line)."""
    records = []
    with open(path, encoding="utf-8") as f:
        for text in f:
            stripped = text.strip()
            if not stripped or stripped.startswith("#"):
                continue
            fields = [x.strip().strip('"') for x in stripped.split(",", 4)]
            records.append((fields[0], fields[1].lower(), fields[2], float(fields[3]), text))
    return records


def compare(cli, folder, emitter, line, absorber):
    out = subprocess.run([cli, "--program-folder", folder, "compare", emitter, line, absorber, "--format", "json"],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)


def read_edges(path):
    """EDGES.DAT as {symbol: {shell: eV}}."""
    edges = {}
    with open(path, encoding="utf-8") as f:
        for text in f:
            fields = text.split()
            if len(fields) == 4 and not text.startswith("#"):
                edges.setdefault(fields[0], {})[fields[2]] = float(fields[3])
    return edges


def pair_class(c, edges):
    """The class of a pair for the report: the rule's classes, then by line and absorber."""
    z, ev = c["absorber_z"], c["line_energy_keV"] * 1000
    own = edges.get(c["absorber"], {})
    if any(abs(ev - own[s]) <= 50 for s in ("M4", "M5") if s in own):
        return "near an M4,5 edge (50 eV)"
    if any(abs(ev - own[s]) <= 10 for s in ("L2", "L3") if s in own):
        return "at an L2,3 edge (10 eV): L lines in their own element"
    if c["line_energy_keV"] >= 1:
        return "other lines above 1 keV"
    if c["line"] == "ka":
        return ("B-O Ka in light absorbers (Z <= 20)" if z <= LIGHT else
                "B-O Ka in 3d absorbers (Z 21-30)" if z <= HEAVY else "B-O Ka in heavy absorbers (Z > 30)")
    return "other lines below 1 keV"


def collect(cli, folder):
    records = read_records(os.path.join(folder, "LITMAC.DAT"))
    pairs = {}
    for r in records:
        pairs.setdefault((r[0], r[1], r[2]), []).append(r)
    points = []
    edges = read_edges(os.path.join(folder, "EDGES.DAT"))
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "folder")
        shutil.copytree(folder, copy)
        for key, own in pairs.items():
            with open(os.path.join(copy, "LITMAC.DAT"), "w", encoding="utf-8") as f:
                f.writelines(r[4] for r in records if (r[0], r[1], r[2]) != key)
            c = compare(cli, copy, *key)
            values = {m["method"]: m["mac_cm2g"] for m in c["methods"]}
            values["median"] = c["references_median_cm2g"]
            rec = c["recommended"] or {}
            c["absorber_z"] = ATOMIC_NUMBERS.get(key[2], 0)
            cls = pair_class(c, edges)
            for r in own:
                points.append({"pair": key, "energy": c["line_energy_keV"], "measured": r[3], "class": cls,
                               "values": values, "uncertainty": rec.get("uncertainty_percent"),
                               "basis": rec.get("basis")})
    return points


def percentile(sorted_values, q):
    return sorted_values[min(len(sorted_values) - 1, max(0, math.ceil(q * len(sorted_values)) - 1))]


def score(points, row):
    logs = sorted(abs(math.log(p["values"][row] / p["measured"])) for p in points if p["values"].get(row))
    if not logs:
        return None
    n = len(logs)
    median = logs[n // 2] if n % 2 else (logs[n // 2 - 1] + logs[n // 2]) / 2
    return {"n": n, "median": math.exp(median), "p90": math.exp(percentile(logs, 0.9)),
            "within25": sum(x <= math.log(1.25) for x in logs) / n}


def coverage(points):
    inside = [abs(p["values"]["recommended"] / p["measured"] - 1) * 100 <= p["uncertainty"]
              for p in points if p["values"].get("recommended") and p["uncertainty"] is not None]
    return sum(inside) / len(inside) if inside else 0.0


def table(points):
    lines = ["| row | records | median factor | p90 factor | within 25 % |", "|---|---|---|---|---|"]
    for row in ROWS:
        s = score(points, row)
        if s:
            lines.append(f"| {ROW_NAMES[row]} | {s['n']} | {s['median']:.3f} | {s['p90']:.2f} | "
                         f"{s['within25'] * 100:.0f} % |")
    return lines


def figure(points, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, ax = plt.subplots(figsize=(9, 5.5), dpi=100)
    markers = {"mcmaster": "v", "mac30": "s", "macjta": "x", "chantler": "^", "elam": "o", "henke": "D",
               "recommended": "*"}
    for row, marker in markers.items():
        xs = [p["energy"] for p in points if p["values"].get(row)]
        ys = [p["values"][row] / p["measured"] for p in points if p["values"].get(row)]
        ax.scatter(xs, ys, marker=marker, s=60 if row == "recommended" else 22, label=ROW_NAMES[row].replace("*", ""),
                   zorder=3 if row == "recommended" else 2, alpha=0.9 if row == "recommended" else 0.6)
    ax.axhspan(1 / 1.25, 1.25, color="0.9", zorder=0)
    ax.axhline(1, color="0.4", lw=0.8)
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_ylim(0.2, 80)
    ax.set_xlabel("line energy (keV)")
    ax.set_ylabel("row / measured MAC")
    ax.set_title("Each row against the published MACs of LITMAC.DAT (grey: within 25 %)")
    ax.legend(fontsize=8, ncol=2)
    fig.tight_layout()
    fig.savefig(path)


def report(points):
    rec = score(points, "recommended")
    cover = coverage(points)
    classes = sorted({p["class"] for p in points})
    lines = [
        "# How far to trust each MAC: Vexal against published measurements",
        "",
        "Written by `tools/validate_macs.py` (run it again with the command in its header).",
        "Every row of the method table is scored against the "
        f"{len(points)} published electron-probe measurements of `LITMAC.DAT` "
        f"({len({p['pair'] for p in points})} pairs). A row's factor for a record is "
        "exp|ln(row / measured)|: 1.10 means 10 % off either way. The recommended value is scored "
        "**leave-one-out**: each pair's own records are taken out of `LITMAC.DAT` before it is computed, "
        "so it is the rule's value, as for a pair nobody has measured.",
        "",
        f"<!-- score: median {rec['median']:.4f} p90 {rec['p90']:.4f} coverage {cover:.4f} -->",
        "",
        "## Overall",
        "",
    ] + table(points) + [
        "",
        f"The recommended value's uncertainty covers {cover * 100:.0f} % of the measured values "
        "(the aim is about two thirds).",
        "",
        "## The rule",
        "",
        "Where the analyst has measured the pair (`EMPMAC.DAT`), the mean of those records; else the mean "
        "of the published ones (`LITMAC.DAT`), with their spread (at least 3 %, the spread between papers "
        "that measured the same pair); else the rule, written once in `src/core/absorb/recommended_rule.cpp`:",
        "",
        "- within 50 eV of the absorber's M4 or M5 edge, Elam's value: the tabulations place these edges "
        "at different energies and Elam's placement is the one the measurements bear out;",
        "- elsewhere the median of MAC30 (within 0.1 to 30 keV) and the three references, each where it "
        "gives a value. McMaster and MACJTA never take part: MACJTA is 2 to 60 times the measured values "
        "below 1 keV, and McMaster has no value there.",
        "",
        "Its uncertainty is the 68th percentile of the rule's factors in the class of the pair: 18 % near "
        "an M4,5 edge, 50 % within 10 eV of an L2 or L3 edge (an L line in its own element, where every "
        "table runs 20 to 45 % low), 11 % elsewhere. For a compound the largest of its elements'.",
        "",
        "## By class of pair",
        "",
    ]
    for cls in classes:
        subset = [p for p in points if p["class"] == cls]
        s = score(subset, "recommended")
        lines += [f"### {cls}", "", f"{len(subset)} records; the recommended value's uncertainty covers "
                  f"{coverage(subset) * 100:.0f} % of them.", ""] + table(subset) + [""]
    lines += ["## Ratio to measured against line energy", "", "![Each row over the measured MAC](validation.png)", ""]
    return "\n".join(lines)


def check(points, path):
    with open(path, encoding="utf-8") as f:
        match = SCORE_LINE.search(f.read())
    if not match:
        print(f"validate_macs: {path} holds no score line", file=sys.stderr)
        return 1
    median, p90, _ = map(float, match.groups())
    rec, cover = score(points, "recommended"), coverage(points)
    print(f"recommended, leave-one-out: median {rec['median']:.4f} (report {median}), "
          f"p90 {rec['p90']:.4f} (report {p90}), coverage {cover:.3f}")
    worse = rec["median"] > median + 1e-4 or rec["p90"] > p90 + 1e-4 or not 0.5 <= cover <= 0.9
    if worse:
        print("validate_macs: the recommended value scores worse than the report says", file=sys.stderr)
    return 1 if worse else 0


ATOMIC_NUMBERS = {}


def main(argv):
    if len(argv) < 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    cli, folder = argv[1], argv[2]
    symbols = ("H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br "
               "Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er "
               "Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U").split()
    ATOMIC_NUMBERS.update({s: z for z, s in enumerate(symbols, start=1)})
    points = collect(cli, folder)
    options = dict(zip(argv[3::2], argv[4::2]))
    if "--write" in options:
        docs = options["--write"]
        with open(os.path.join(docs, "validation.md"), "w", encoding="utf-8") as f:
            f.write(report(points))
        figure(points, os.path.join(docs, "validation.png"))
    if "--check" in options:
        return check(points, options["--check"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
