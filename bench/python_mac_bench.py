#!/usr/bin/python3
"""The Python module's MACs against xraylib's and xraydb's over numpy arrays,
run by hand (not by CTest): the time per point for 1,000,000 energies
(log-uniform 1 to 30 keV) of Fe by each method beside xraylib_np.CS_Total and
xraydb.mu_chantler in the same run, the time per call for 10 energies, the
time per point from 10^3 to 10^6 energies, points without a value beside points
with one, and how soon Ctrl-C stops a long call.

    PYTHONPATH=build/python VEXAL_PROGRAM_FOLDER=data /usr/bin/python3 bench/python_mac_bench.py

Each figure is the best of several runs (--repeats), so that another process on
the machine shows as little as it can. --small-calls times the calls of 10
energies alone, for comparing two builds of the module run one after the other:

    for m in before/python after/python; do PYTHONPATH=$m ... python_mac_bench.py --small-calls; done
"""
import argparse
import os
import signal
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


def compound_contenders(energies):
    """name -> call: the MAC of hematite, Fe2O3, as a weighted sum in xraylib_np."""
    fractions = vexal.composition("Fe2O3")
    weights = np.array([[fractions["Fe"]], [fractions["O"]]])
    elements = np.array([IRON, 8])
    return {"vexal.mac Fe2O3 mcmaster": lambda: vexal.mac("Fe2O3", energies, method="mcmaster"),
            "xraylib_np Fe2O3 (sum)": lambda: (weights * xraylib_np.CS_Total(elements, energies)).sum(axis=0)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--small-calls", action="store_true", help="time the calls of 10 energies alone")
    args = parser.parse_args()
    if args.small_calls:
        small_calls(args.repeats)
        return

    print(f"OMP_NUM_THREADS={os.environ.get('OMP_NUM_THREADS', '(unset)')}, {os.cpu_count()} processors")
    energies = log_uniform(1_000_000)
    print(f"1,000,000 energies of Fe, log-uniform 1-30 keV; best of {args.repeats}")
    times = {name: best_seconds(call, args.repeats) for name, call in contenders(energies).items()}
    xrl = times["xraylib_np.CS_Total"]
    for name, seconds in times.items():
        print(f"  {name:24s} {seconds * 1e9 / energies.size:8.1f} ns/point  {seconds / xrl:6.2f} x xraylib_np")
    times = {name: best_seconds(call, args.repeats) for name, call in compound_contenders(energies).items()}
    xrl = times["xraylib_np Fe2O3 (sum)"]
    for name, seconds in times.items():
        print(f"  {name:24s} {seconds * 1e9 / energies.size:8.1f} ns/point  {seconds / xrl:6.2f} x xraylib_np's sum")

    small_calls(args.repeats)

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

    print(f"Points with and without a value, McMaster, 1,000,000 energies; best of {args.repeats}")
    for name, points in [("with a value (1-30 keV)", energies), ("without (0.1-0.9 keV)", energies / 33.4)]:
        seconds = best_seconds(lambda: vexal.mac("Fe", points), args.repeats)
        print(f"  {name:24s} {seconds * 1e9 / points.size:8.1f} ns/point")
        seconds = best_seconds(lambda: vexal.no_value_codes("Fe", points), args.repeats)
        print(f"  {'  their reasons':24s} {seconds * 1e9 / points.size:8.1f} ns/point")

    print("Ctrl-C (SIGINT) 0.3 s into vexal.mac of 20,000,000 energies, MAC30: seconds to KeyboardInterrupt")
    print(f"  {interrupt_latency(log_uniform(20_000_000, seed=4)):8.3f} s")


def small_calls(repeats):
    small = log_uniform(10, seed=2)
    calls = 20000
    print(f"10 energies a call; best of {repeats} runs of {calls} calls")
    for name, call in contenders(small).items():
        seconds = best_seconds(lambda: [call() for _ in range(calls)], repeats)
        print(f"  {name:24s} {seconds * 1e6 / calls:8.2f} us/call")


def interrupt_latency(energies):
    """Seconds from SIGINT to the KeyboardInterrupt out of a call that runs longer."""
    sent = []

    def on_alarm(*_):
        sent.append(time.perf_counter())
        signal.raise_signal(signal.SIGINT)

    previous = signal.signal(signal.SIGALRM, on_alarm)
    signal.setitimer(signal.ITIMER_REAL, 0.3)
    try:
        vexal.mac("Fe", energies, method="mac30")
        return float("nan")  # the call ended first
    except KeyboardInterrupt:
        return time.perf_counter() - sent[0]
    finally:
        signal.signal(signal.SIGALRM, previous)


if __name__ == "__main__":
    main()
