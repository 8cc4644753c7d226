#!/usr/bin/env python3
"""Times `qvtext width` and `qvtext hiragana` against nkf doing the same conversion, as whole
processes on the Shift-JIS corpus, and checks that their outputs agree where the conversions
are meant to agree.

Each qvtext direction is paired with the nkf options that convert the same characters,
Shift-JIS in and out (-s -S), MIME decoding off (-m0, which qvtext does not do):

  qvtext width --to full   nkf -s -S -m0             half-width katakana to full width
  qvtext width --to half   nkf -s -S -m0 -x -Z4      full-width alphabet and katakana to
                                                     half width (-x keeps half-width kana)
  qvtext hiragana          nkf -s -S -m0 --hiragana  half-width kana to full, katakana to
                                                     hiragana

Where they differ by design (qvtext also widens ASCII, and narrows hiragana), both outputs
are folded the same way before comparing; what differs after that is listed.

Usage: bench/bench_qvtext_width.py [--qvtext PATH] [--corpus FILE] [--runs N]
Standard library only; hyperfine is used for the timing when it is installed.
"""

import argparse
import collections
import difflib
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# The platform widens " and ' to the closing quotation marks, as the Mac's tables did:
# Shift-JIS has full-width forms of them only in the IBM extension.
WIDENED_SIGNS = {"\u3000": " ", "\u201D": '"', "\u2019": "'"}


def widen_ascii_fold(text):
    """Full-width ASCII and the signs above to ASCII: what only qvtext widens."""
    return "".join(chr(ord(c) - 0xFEE0) if 0xFF01 <= ord(c) <= 0xFF5E
                   else WIDENED_SIGNS.get(c, c) for c in text)


def half_kana_table():
    """Full-width katakana (voiced ones too) to the half-width forms NFKC reads back as them."""
    table = {}
    letters = [chr(c) for c in range(0xFF66, 0xFF9E)]
    for half in letters:
        table.setdefault(unicodedata.normalize("NFKC", half), half)
        for mark in "\uFF9E\uFF9F":
            joined = unicodedata.normalize("NFKC", half + mark)
            if len(joined) == 1:
                table.setdefault(joined, half + mark)
    return table


HALF_KANA = half_kana_table()


def narrow_hiragana_fold(text):
    """Hiragana to half-width katakana: what only qvtext narrows."""
    out = []
    for c in text:
        if 0x3041 <= ord(c) <= 0x3096:
            katakana = chr(ord(c) + 0x60)
            out.append(HALF_KANA.get(katakana, katakana))
        else:
            out.append(c)
    return "".join(out)


DIRECTIONS = [
    ("width --to full", ["width", "--to", "full"], ["-s", "-S", "-m0"],
     "qvtext widens ASCII too", widen_ascii_fold),
    ("width --to half", ["width", "--to", "half"], ["-s", "-S", "-m0", "-x", "-Z4"],
     "qvtext narrows hiragana too", narrow_hiragana_fold),
    ("hiragana", ["hiragana"], ["-s", "-S", "-m0", "--hiragana"],
     "qvtext widens ASCII too", widen_ascii_fold),
]


def time_with_hyperfine(commands, runs):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run(["hyperfine", "--warmup", "2", "--runs", str(runs), "--style", "none",
                        "--output", "null", "--export-json", report.name] + commands,
                       check=True, stdout=subprocess.DEVNULL)
        results = json.load(open(report.name))["results"]
    return [statistics.median(r["times"]) for r in results]


def time_with_loop(commands, runs):
    times = [[] for _ in commands]
    for _ in range(2):  # warm the page cache and the dynamic loader
        for command in commands:
            subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
    for _ in range(runs):
        for i, command in enumerate(commands):  # interleaved, so drift hits both alike
            start = time.perf_counter()
            subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
            times[i].append(time.perf_counter() - start)
    return [statistics.median(t) for t in times]


def shell(argv):
    return " ".join(subprocess.list2cmdline([a]) for a in argv)


def compare(qv_bytes, nkf_bytes, fold):
    """Lines alike as bytes, lines alike once folded, and a tally of what still differs."""
    qv_lines, nkf_lines = qv_bytes.split(b"\n"), nkf_bytes.split(b"\n")
    if len(qv_lines) != len(nkf_lines):
        return None
    identical = folded_alike = 0
    remaining = collections.Counter()
    for qv, nk in zip(qv_lines, nkf_lines):
        if qv == nk:
            identical += 1
            folded_alike += 1
            continue
        a = fold(qv.decode("cp932", "replace"))
        b = fold(nk.decode("cp932", "replace"))
        if a == b:
            folded_alike += 1
            continue
        matcher = difflib.SequenceMatcher(None, a, b, autojunk=False)
        for tag, i1, i2, j1, j2 in matcher.get_opcodes():
            if tag != "equal":
                remaining[(a[i1:i2], b[j1:j2])] += 1
    return len(qv_lines), identical, folded_alike, remaining


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--qvtext", default=os.path.join(ROOT, "build", "release", "qvtext"))
    parser.add_argument("--corpus", default=os.path.join(ROOT, "bench", "corpus", "halfwidth.sjis"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    if not os.path.isfile(args.corpus):
        sys.exit(f"bench_qvtext_width: no corpus at {args.corpus}; run bench/make-corpus")
    if not os.access(args.qvtext, os.X_OK):
        sys.exit(f"bench_qvtext_width: no qvtext at {args.qvtext}; build the release preset")
    if not shutil.which("nkf"):
        sys.exit("bench_qvtext_width: nkf is not installed; run scripts/bootstrap")

    timer = time_with_hyperfine if shutil.which("hyperfine") else time_with_loop
    size = os.path.getsize(args.corpus)
    print(f"corpus {args.corpus}: {size / 1e6:.1f} MB; median of {args.runs} runs each "
          f"({'hyperfine' if timer is time_with_hyperfine else 'timing loop'})\n")
    print(f"{'direction':<18}{'qvtext':>10}{'nkf':>10}{'qvtext MB/s':>13}{'nkf/qvtext':>12}")
    checks = []
    for label, qv_args, nkf_args, by_design, fold in DIRECTIONS:
        qv = [args.qvtext] + qv_args + [args.corpus]
        nk = ["nkf"] + nkf_args + [args.corpus]
        qv_time, nkf_time = timer([shell(qv), shell(nk)], args.runs)
        print(f"{label:<18}{qv_time:>9.3f}s{nkf_time:>9.3f}s{size / 1e6 / qv_time:>13.1f}"
              f"{nkf_time / qv_time:>11.2f}x")
        checks.append((label, by_design, fold, qv, nk))

    print("\nagreement, line by line:")
    for label, by_design, fold, qv, nk in checks:
        qv_out = subprocess.run(qv, check=True, capture_output=True).stdout
        nkf_out = subprocess.run(nk, check=True, capture_output=True).stdout
        result = compare(qv_out, nkf_out, fold)
        if result is None:
            print(f"  {label}: the outputs have different numbers of lines")
            continue
        lines, identical, folded, remaining = result
        print(f"  {label}: {identical} of {lines} lines identical; {folded} alike once "
              f"folded ({by_design}); {sum(remaining.values())} differences remain")
        for (ours, theirs), count in remaining.most_common(8):
            print(f"      {count:>7}  qvtext {ours!r:<14} nkf {theirs!r}")


if __name__ == "__main__":
    main()
