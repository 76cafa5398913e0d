#!/usr/bin/python3
"""The MAC of Fe2O3 around the O K-alpha line by every method and reference
of vexal.methods(), drawn with matplotlib into a PNG file.

    PYTHONPATH=build/python /usr/bin/python3 examples/fe2o3_o_ka.py fe2o3_o_ka.png
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (after the backend is chosen)
import numpy as np  # noqa: E402

import vexal  # noqa: E402

ABSORBER = "Fe2O3"
EMITTER, LINE = "O", "ka"
LO_KEV, HI_KEV = 0.3, 1.5


def main(out_path):
    line_keV = vexal.line_energy(EMITTER, LINE)
    scan = vexal.scan(ABSORBER, LO_KEV, HI_KEV, 400)
    at_line = vexal.compare(EMITTER, LINE, ABSORBER)
    at_line_by_key = {m["method"]: m for m in at_line["methods"]}

    fig, ax = plt.subplots(figsize=(8, 5), dpi=100)
    for row in vexal.methods():
        at = at_line_by_key[row["key"]]
        mac = at["mac_cm2g"]
        label = f"{row['name']}: {mac:.0f} cm²/g at the line" if mac is not None else at["no_value"]
        style = "-" if row["kind"] == "method" else "--"
        ax.plot(scan["energy_keV"], scan[row["key"]], style, linewidth=1.4, label=label)
    ax.axvline(line_keV, color="black", linewidth=0.8)
    ax.annotate(f"O Kα {line_keV:.4f} keV", (line_keV, 0.97), xycoords=("data", "axes fraction"),
                rotation=90, ha="right", va="top", fontsize=8)
    for edge in vexal.edges(ABSORBER, LO_KEV, HI_KEV):
        ax.axvline(edge["energy_keV"], color="grey", linewidth=0.6, linestyle=":")
        ax.annotate(edge["label"], (edge["energy_keV"], 0.03), xycoords=("data", "axes fraction"),
                    rotation=90, ha="left", va="bottom", fontsize=8, color="grey")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlim(LO_KEV, HI_KEV)
    ax.set_xticks([0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.5], labels=["0.3", "0.4", "0.5", "0.6", "0.8", "1", "1.5"])
    ax.set_xlabel("Energy (keV)")
    ax.set_ylabel("MAC (cm²/g)")
    spread = at_line["spread_percent"]
    ax.set_title(f"{ABSORBER} around O Kα: the methods differ by {spread:.0f} % at the line")
    ax.legend(fontsize=8, loc="upper right")
    ax.grid(True, which="both", linewidth=0.3, alpha=0.5)
    fig.tight_layout()
    fig.savefig(out_path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} OUT.png")
    main(sys.argv[1])
