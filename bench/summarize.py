#!/usr/bin/env python3
"""Turns the benchmark's per-round tables into a Markdown summary: median and range."""
import csv
import statistics
import sys


def load(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def cell(values):
    nums = [float(v) for v in values if v not in ("", "NA")]
    if not nums:
        return "n/a"
    med = statistics.median(nums)
    return f"{med:g} ({min(nums):g}–{max(nums):g})"


def main(rounds_path, own_path):
    rows = load(rounds_path)
    programs = list(dict.fromkeys(r["program"] for r in rows))
    metrics = [
        ("startup_ms", "start-up, ms"),
        ("rss_kb", "RSS, KiB"),
        ("pss_kb", "PSS, KiB"),
        ("uss_kb", "USS (private), KiB"),
        ("pss_anon_kb", "own heap (anonymous PSS), KiB"),
        ("idle_cpu_ms", "idle CPU over 30 s, ms"),
        ("idle_switches", "idle context switches over 30 s"),
        ("storm_cpu_ms", "CPU during 200 volume changes, ms"),
        ("storm_voluntary_per_change", "voluntary switches per change"),
    ]
    print("| program | " + " | ".join(label for _, label in metrics) + " | display followed |")
    print("|---" * (len(metrics) + 2) + "|")
    for p in programs:
        mine = [r for r in rows if r["program"] == p]
        followed = sum(r["followed"] == "yes" for r in mine)
        cells = [cell([r[k] for r in mine]) for k, _ in metrics]
        print(f"| {p} | " + " | ".join(cells) + f" | {followed}/{len(mine)} |")
    own = load(own_path)
    print()
    print("| Quillotrope alone | median (range) |")
    print("|---|---|")
    print(f"| CPU per drag step, µs | {cell([r['cpu_per_step_us'] for r in own])} |")
    print(f"| pactl change to repaint, ms | {cell([r['repaint_latency_ms'] for r in own])} |")
    print(f"| slowest pointer move's extra wait, server stopped, ms | {cell([r.get('hung_move_wait_ms', '') for r in own])} |")
    print(f"| slowest pointer move to repaint, server running, ms | {cell([r.get('move_wait_running_ms', '') for r in own])} |")
    print(f"| slowest pointer move to repaint, server stopped, ms | {cell([r.get('move_wait_stopped_ms', '') for r in own])} |")
    storm = [float(r["storm_cpu_ms"]) / 201 for r in rows if r["program"] == "quillotrope"]
    print(f"| CPU per outside change, ms | {cell([f'{v:.3f}' for v in storm])} |")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
