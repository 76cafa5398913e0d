#!/usr/bin/python3
"""The Python module's MACs against xraylib's and xraydb's over numpy arrays,
run by hand (not by CTest): the time per point for 1,000,000 energies
(log-uniform 1 to 30 keV) of Fe by each method beside xraylib_np.CS_Total and
xraydb.mu_chantler in the same run, the time per call for 10 energies, and the
time per point from 10^3 to 10^6 energies.

    PYTHONPATH=build/python VEXAL_PROGRAM_FOLDER=data /usr/bin/python3 bench/python_mac_bench.py

Each figure is the best of several runs (--repeats), so that another process on
the machine shows as little as it can.
"""
import argparse
import time

import numpy as np
import xraydb
import xraylib_np

import vexal

IRON = 26


def best_seconds(call, repeats):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def log_uniform(count, seed=1):
    rng = np.random.default_rng(seed)
    return np.exp(rng.uniform(np.log(1.0), np.log(30.0), count))


def contenders(energies):
    """name -> call over the energies (keV)."""
    z = np.array([IRON])
    calls = {f"vexal.mac {row['key']}": (lambda key=row["key"]: vexal.mac("Fe", energies, method=key))
             for row in vexal.methods() if row["kind"] == "method"}
    calls["xraylib_np.CS_Total"] = lambda: xraylib_np.CS_Total(z, energies)
    calls["xraydb.mu_chantler"] = lambda: xraydb.mu_chantler("Fe", energy=energies * 1000.0)
    return calls


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeats", type=int, default=5)
    args = parser.parse_args()

    energies = log_uniform(1_000_000)
    print(f"1,000,000 energies of Fe, log-uniform 1-30 keV; best of {args.repeats}")
    times = {name: best_seconds(call, args.repeats) for name, call in contenders(energies).items()}
    xrl = times["xraylib_np.CS_Total"]
    for name, seconds in times.items():
        print(f"  {name:24s} {seconds * 1e9 / energies.size:8.1f} ns/point  {seconds / xrl:6.2f} x xraylib_np")

    small = log_uniform(10, seed=2)
    calls = 20000
    print(f"10 energies a call; best of {args.repeats} runs of {calls} calls")
    for name, call in contenders(small).items():
        seconds = best_seconds(lambda: [call() for _ in range(calls)], args.repeats)
        print(f"  {name:24s} {seconds * 1e6 / calls:8.2f} us/call")

    print("Scaling (ns/point)")
    sizes = [10**3, 10**4, 10**5, 10**6]
    print("  " + " " * 24 + "".join(f"{n:>10,d}" for n in sizes))
    per_size = {n: contenders(log_uniform(n, seed=3)) for n in sizes}
    for name in per_size[sizes[0]]:
        row = []
        for n in sizes:
            repeats = max(args.repeats, 10**6 // n // 10)
            row.append(best_seconds(per_size[n][name], repeats) * 1e9 / n)
        print(f"  {name:24s}" + "".join(f"{t:10.1f}" for t in row))


if __name__ == "__main__":
    main()
