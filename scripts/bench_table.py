#!/usr/bin/python3
"""One table of the benchmark programs' JSON reports (scripts/bench --all):
command, size, processor seconds, seconds per element, and the growth of
the time from the size before of the same command.

    bench_table.py REPORT.json...

A run's size is its counter "elements", else its last argument; the
command is the program, the benchmark and its other arguments."""
import json
import re
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def rows_of(path):
    program = re.sub(r"_bench\.json$", "", path.rsplit("/", 1)[-1]).replace("_", " ", 1)
    with open(path) as f:
        runs = json.load(f).get("benchmarks", [])
    for r in runs:
        if r.get("run_type") == "aggregate":
            continue
        parts = [p for p in r["name"].split("/")
                 if not re.match(r"(iterations|repeats|min_time):|(real|process)_time$", p)]
        family, args = parts[0].removeprefix("BM_"), parts[1:]
        size = r.get("elements")
        if size is None and args:
            size = float(args[-1].split(":")[-1])
        command = " ".join([program, family] + args[:-1])
        seconds = r.get("cpu_time", 0.0) * UNITS[r.get("time_unit", "ns")]
        error = r.get("error_message", "") if r.get("error_occurred") else ""
        yield command, size, seconds, error


def main():
    print("%-48s %8s %10s %11s %7s" % ("command", "size", "seconds", "s/element", "growth"))
    before = {}
    for path in sys.argv[1:]:
        try:
            rows = list(rows_of(path))
        except (OSError, ValueError) as e:
            print("%s: no report (%s)" % (path, e))
            continue
        for command, size, seconds, error in rows:
            per = "%11.3g" % (seconds / size) if size else "%11s" % "-"
            growth = "%.1f" % (seconds / before[command]) if before.get(command) else "-"
            before[command] = seconds
            shown = "%8d" % size if size else "%8s" % "-"
            note = "  FAILED: " + error if error else ""
            print("%-48s %s %10.4f %s %7s%s" % (command, shown, seconds, per, growth, note))


main()
