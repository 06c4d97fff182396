#!/usr/bin/env python3
"""bench/report.py's reading of the shared summary file: every good line becomes a row of the
table, a bad line is named by file and line and left out without losing the others."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPORT = os.path.join(HERE, "report.py")
FIXTURE = os.path.join(HERE, "..", "tests", "fixtures", "bench", "summary.jsonl")


def report(*args):
    return subprocess.run([sys.executable, REPORT, "--no-bench", *args],
                          capture_output=True, text=True)


def table_rows(out):
    return [line for line in out.splitlines() if line.startswith("| ")][1:]


class SummaryTable(unittest.TestCase):
    def test_each_figure_is_a_row_with_its_ratio_and_whether_it_is_met(self):
        r = report("--summary", FIXTURE, "--markdown")
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = table_rows(r.stdout)
        self.assertEqual(len(rows), 3, r.stdout)
        start, menu, allocs = rows
        self.assertIn("| a bare SDL start | 9.50 ms | 21.4 ms | 2.25 x | **no** |", start)
        self.assertIn("| one core |  | 3.20 % of a core |  | yes |", menu)
        self.assertIn("3.10 2.95 2.80, 2027-01-02T16:01:00Z", menu)
        self.assertIn("the pipe \\| played", allocs, "a bar in a figure must not split the row")

    def test_bad_lines_are_named_and_the_good_ones_kept(self):
        with open(FIXTURE, encoding="utf-8") as f:
            good = f.readline()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "summary.jsonl")
            with open(path, "w", encoding="utf-8") as f:
                f.write(good)
                f.write('{"figure": "cut short", "goal": \n')
                f.write('{"figure": "no value", "goal": "none"}\n')
                f.write(good.replace('"value": 21.4', '"value": "fast"'))
                f.write('[1, 2]\n')
                f.write(good)
            r = report("--summary", path, "--markdown")
        self.assertEqual(r.returncode, 1)
        self.assertEqual(len(table_rows(r.stdout)), 2, r.stdout)
        for line, what in ((2, "not JSON"), (3, "expected the fields"),
                           (4, 'expected a number for value, got "fast"'),
                           (5, "expected a JSON object")):
            self.assertIn(f"{path}:{line}: {what}", r.stderr)

    def test_a_missing_summary_is_told_before_anything_runs(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "none.jsonl")
            r = subprocess.run([sys.executable, REPORT, os.path.join(folder, "no-build"),
                                "--summary", missing], capture_output=True, text=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn(f"cannot read the summary {missing}", r.stderr)
        self.assertNotIn("Traceback", r.stderr)


if __name__ == "__main__":
    unittest.main()
