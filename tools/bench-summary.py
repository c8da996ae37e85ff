#!/usr/bin/env python3
"""Prints one table of the benchmarks measured against a peer: the medians of both from the same
interleaved run, and their ratio (our time over the peer's: below 1 means ours is faster).

Reads the JSON results and the `.peers` files (lines `ours=peer`) that the bench targets write."""

import json
import sys
from pathlib import Path

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def medians(results):
    """Median time in seconds by run name, with each run's label: the processor time of the
    benchmark's thread (which the load of other programs on a shared machine hardly changes), or
    the wall-clock time where the benchmark asks for it (UseRealTime, UseManualTime)."""
    found = {}
    for run in results.get("benchmarks", []):
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        wall = run["run_name"].endswith(("/real_time", "/manual_time"))
        seconds = run["real_time" if wall else "cpu_time"] * UNITS[run.get("time_unit", "ns")]
        # A median, where there is one, wins over the single runs of the same name.
        if run.get("run_type") == "aggregate" or run["run_name"] not in found:
            found[run["run_name"]] = (seconds, run.get("label", ""))
    return found


def split(name):
    """The benchmark's own name and its arguments ("/0", "/real_time", ...)."""
    at = name.find("/")
    return (name, "") if at < 0 else (name[:at], name[at:])


def shown(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def main(folder):
    rows = []
    for peers_file in sorted(Path(folder).glob("*.peers")):
        pairs = [line.split("=", 1) for line in peers_file.read_text().split() if "=" in line]
        result_file = peers_file.with_suffix(".json")
        if not pairs or not result_file.exists():
            continue
        times = medians(json.loads(result_file.read_text()))
        for name, (ours, label) in times.items():
            base, arguments = split(name)
            for our_name, peer_name in pairs:
                peer = times.get(peer_name + arguments)
                if base == our_name and peer:
                    title = f"{name} ({label})" if label else name
                    rows.append((title, shown(ours), shown(peer[0]), f"{ours / peer[0]:.2f}"))
    if not rows:
        print("No benchmark with a peer has results.")
        return 0
    header = ("benchmark", "ours", "peer", "ratio")
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(4)]
    line = "  ".join("{:<%d}" % w for w in widths)
    print()
    print("Medians of interleaved runs (processor time, or wall-clock time for /real_time); "
          "ratio = our time / the peer's time")
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for row in rows:
        print(line.format(*row))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
