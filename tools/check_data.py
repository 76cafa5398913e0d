#!/usr/bin/python3
"""Regenerates the data files into a temporary folder and compares them byte
for byte with the shipped ones.

    /usr/bin/python3 tools/check_data.py [DATA_FOLDER]

Exit codes: 0 identical, 1 a file differs or is missing, 77 the sources of
the generator are not installed (the test is then skipped).
"""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = ["ABSORB.DAT", "XLINE.DAT", "XEDGE.DAT", "EDGES.DAT", "LINES.DAT", "LINES2.DAT", "ELEMENTS.DAT",
         "CRYSTALS.DAT", "CHANTLER.DAT", "ELAM.DAT", "HENKE.DAT", "LITMAC.DAT"]


def main(argv):
    shipped = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "data")
    with tempfile.TemporaryDirectory() as fresh:
        run = subprocess.run([sys.executable, os.path.join(HERE, "generate_data.py"), fresh])
        if run.returncode != 0:
            return run.returncode  # 77 passes through as "skipped"
        differing = [name for name in FILES
                     if not os.path.exists(os.path.join(shipped, name))
                     or not filecmp.cmp(os.path.join(fresh, name), os.path.join(shipped, name), shallow=False)]
    for name in differing:
        print(f"{name} differs from a fresh run of tools/generate_data.py", file=sys.stderr)
    if not differing:
        print(f"{len(FILES)} data files identical to a fresh run of tools/generate_data.py")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
