#!/usr/bin/python3
"""The attendance book printed: headless Chromium prints the attendance page
of a month with 40 people to PDF, some of them with two periods on every
day, some with a long name, one with a single passage. It must take exactly
40 A4 pages, each naming its person and the month (pdfinfo and pdftotext
from poppler-utils).

Usage: attendance_print_test.py KORVEL_CONVERT OUTPUT.pdf
Exit status 77 (skipped) when Chromium or poppler-utils is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import headless

PEOPLE = 40


def passages():
    """(time, id, name), newest first."""
    out = []
    for person in range(PEOPLE):
        ident = "%04d" % (person + 1)
        name = "社員 %d" % person if person % 3 else "Maria Garcia-Lopez de la Vega %d" % person
        if person == PEOPLE - 1:
            out.append(("2013-05-15 12:00:00", ident, name))
            continue
        for day in range(1, 32):
            if person % 2:
                # Two periods a day, split by more than the gap.
                clocks = ["06:00:00", "06:00:20", "10:00:00", "17:00:00", "22:30:00"]
            else:
                clocks = ["08:55:00", "12:00:00", "13:00:00", "17:45:00"]
            out.extend(("2013-05-%02d %s" % (day, clock), ident, name) for clock in clocks)
    out.sort(reverse=True)
    return out


def record_file(records):
    body = b""
    for time, ident, name in records:
        body += ('time="%s" id="%s" name="' % (time, ident)).encode("ascii")
        body += name.encode("cp932") + b'" status="0"\r\n'
    return ('Return(result="success" total="%d"\r\n' % len(records)).encode("ascii") + body + b")"


def main(work):
    convert, pdf = sys.argv[1], os.path.abspath(sys.argv[2])
    browser = headless.find_chromium()
    if browser is None or not shutil.which("pdfinfo") or not shutil.which("pdftotext"):
        print("chromium or poppler-utils is not installed: skipped")
        return 77
    record = os.path.join(work, "TIME0001.TXT")
    with open(record, "wb") as out:
        out.write(record_file(passages()))
    out_folder = os.path.join(work, "out")
    os.mkdir(out_folder)
    subprocess.run([convert, "--lang=ja", "--yes", "--html", "--attendance", record, out_folder],
                   check=True, capture_output=True)
    page = os.path.join(out_folder, "TIME0001", "201305", "201305-attendance.html")
    headless.chromium(browser, work, "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                      "file://" + page, timeout=300)

    failures = []
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    if pages != PEOPLE:
        failures.append("%d pages for %d people" % (pages, PEOPLE))
    # A4 is 595 x 842 points.
    if not size or abs(float(size.group(1)) - 595) > 2 or abs(float(size.group(2)) - 842) > 2:
        failures.append("not A4: %s" % (size.group(0) if size else info))
    for number in range(1, min(pages, PEOPLE) + 1):
        text = subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), pdf, "-"],
                              capture_output=True, text=True, check=True).stdout
        ident = "%04d" % number
        if "(" + ident + ")" not in text or "2013-05" not in text or "確認印" not in text:
            failures.append("page %d does not name person %s, the month and the seal box: %r"
                            % (number, ident, text[:200]))
    print("%d people printed on %d A4 pages" % (PEOPLE, pages))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="korvel-attendance-print-") as WORK:
        sys.exit(main(WORK))
