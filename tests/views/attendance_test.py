#!/usr/bin/python3
"""The attendance book against a reference computed here from the generated
records alone: a job of three months with day shifts and a lunch break,
night shifts across midnight and across a month's end, single passages, a
20-hour stay, double passages within a minute, ids that differ only in case
and digit-only ids, converted with the default gap and with --period-gap=3
and =12. Both CSV files of every month equal the reference row for row; the
book is the same whether the people pages feed it or not; all.xlsx's
Attendance and Totals sheets hold the CSV rows with numeric cells; the
other views' bytes do not change when the book is added, apart from the
pages that link to it; and a gap outside 1..24 is a usage error.

Usage: attendance_test.py KORVEL_CONVERT
"""
import csv
import datetime
import io
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "workbook"))
import workbook_test  # noqa: E402  the workbook reader

FAILURES = []
WEEKDAYS = {"en": ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"],
            "ja": ["月", "火", "水", "木", "金", "土", "日"]}
SHEETS = {"en": ["Attendance", "Totals"], "ja": ["出勤簿", "集計"]}
TOTAL = {"en": "Total", "ja": "合計"}
FLAGS = {"en": ("one passage only", "longer than 16 hours"), "ja": ("通過1回のみ", "16時間超")}


def fail(text):
    FAILURES.append(text)


def at(day, clock):
    return datetime.datetime.combine(day, datetime.time.fromisoformat(clock))


def passages():
    """(moment, id, name) of every passage of the job."""
    rng = random.Random(33)
    out = []
    days = [datetime.date(2013, 1, 1) + datetime.timedelta(d) for d in range(90)]
    for day in days:
        if day.weekday() < 5:
            # Day shifts with a lunch break, some with a double reading.
            for n, ident in enumerate(["7", "0042", "10", "ab12", "AB12"]):
                start = at(day, "08:%02d:%02d" % (rng.randrange(50, 60), rng.randrange(60)))
                name = "日勤 %d" % n if day.day % 7 else "改名 %d" % n
                out.append((start, ident, name))
                if rng.random() < 0.3:
                    out.append((start + datetime.timedelta(seconds=rng.randrange(1, 60)), ident,
                                name))
                out.append((at(day, "12:0%d:00" % n), ident, name))
                out.append((at(day, "12:5%d:00" % n), ident, name))
                out.append((at(day, "17:%02d:%02d" % (30 + n, rng.randrange(60))), ident, name))
        # Night shifts across midnight, every day, also on a month's last.
        out.append((at(day, "21:50:00"), "N1", "夜勤"))
        out.append((at(day, "23:59:30") + datetime.timedelta(seconds=45), "N1", "夜勤"))
        out.append((at(day, "02:30:00") + datetime.timedelta(days=1), "N1", "夜勤"))
        out.append((at(day, "06:10:00") + datetime.timedelta(days=1), "N1", "夜勤"))
        if day.day % 5 == 0:
            out.append((at(day, "13:13:13"), "single", "Lone"))
    # A 20-hour stay: a passage every four hours from 06:00 to 02:00.
    for hours in range(0, 21, 4):
        out.append((at(datetime.date(2013, 2, 14), "06:00:00") + datetime.timedelta(hours=hours),
                    "long", "Long stay"))
    # Passages that a gap of 3 cuts but 6 does not, and 12 joins across.
    for clock in ("09:00:00", "13:30:00", "19:00:00", "23:30:00"):
        out.append((at(datetime.date(2013, 3, 5), clock), "gaps", "Gaps"))
    # Within a minute after the previous, counted or not.
    for seconds in (0, 30, 59, 100):
        out.append((at(datetime.date(2013, 3, 6), "10:00:00") + datetime.timedelta(seconds=seconds),
                    "dbl", "Doubles"))
    # The last night shift ends in April: its passages there start no period.
    out.sort(key=lambda p: (p[0], p[1]), reverse=True)
    return [p for p in out if p[0] < datetime.datetime(2013, 4, 1, 12)]


def record_file(records):
    body = b""
    for moment, ident, name in records:
        body += ('time="%s" id="%s" name="' % (moment.strftime("%Y-%m-%d %H:%M:%S"),
                                               ident)).encode("ascii")
        body += name.encode("cp932") + b'" status="0"\r\n'
    return ('Return(result="success" total="%d"\r\n' % len(records)).encode("ascii") + body + b")"


def id_key(ident):
    if ident.isdigit():
        number = ident.lstrip("0")
        return (0, len(number), number, ident.encode())
    return (1, 0, "", ident.encode())


def clock(seconds):
    return "%d:%02d" % (seconds // 3600, seconds % 3600 // 60)


def hours(seconds):
    hundredths = (seconds * 100 + 1800) // 3600
    return "%d.%02d" % (hundredths // 100, hundredths % 100)


def late_night(first, last):
    total = 0
    day = datetime.datetime.combine(first.date() - datetime.timedelta(days=1), datetime.time())
    while day <= last:
        start, end = day + datetime.timedelta(hours=22), day + datetime.timedelta(hours=29)
        total += max(0, (min(last, end) - max(first, start)).total_seconds())
        day += datetime.timedelta(days=1)
    return int(total)


def periods(records, gap_hours):
    """Every period: dicts of id, name, first, last, stay, night, passages."""
    by_person = {}
    for moment, ident, name in records:
        by_person.setdefault(ident, []).append((moment, name))
    out = []
    for ident, seen in by_person.items():
        seen.sort()
        current = None
        previous = None
        for moment, name in seen:
            if current is None or moment - previous >= datetime.timedelta(hours=gap_hours):
                current = {"id": ident, "name": name, "first": moment, "passages": 0}
                out.append(current)
            if previous is None or moment - previous >= datetime.timedelta(seconds=60):
                current["passages"] += 1
            current["last"] = moment
            previous = moment
    for p in out:
        p["stay"] = int((p["last"] - p["first"]).total_seconds())
        p["night"] = late_night(p["first"], p["last"])
        p["flags"] = [flag for flag, on in ((0, p["passages"] == 1), (1, p["stay"] > 16 * 3600))
                      if on]
    return out


def expected_csv(records, gap_hours, language):
    """{month: (attendance rows, totals rows)} as lists of fields."""
    months = {}
    for p in sorted(periods(records, gap_hours),
                    key=lambda p: (p["first"].date(), id_key(p["id"]), p["first"])):
        month = p["first"].strftime("%Y%m")
        months.setdefault(month, ([], {}))
        months[month][0].append([
            p["first"].strftime("%Y-%m-%d"), WEEKDAYS[language][p["first"].weekday()], p["id"],
            p["name"], p["first"].strftime("%H:%M:%S"), p["last"].strftime("%H:%M:%S"),
            clock(p["stay"]), hours(p["stay"]), clock(p["night"]), str(p["passages"]),
            ";".join(FLAGS[language][f] for f in p["flags"])])
        totals = months[month][1].setdefault(p["id"], {"name": p["name"], "days": set(),
                                                        "periods": 0, "stay": 0, "night": 0,
                                                        "flagged": 0})
        totals["days"].add(p["first"].date())
        totals["periods"] += 1
        totals["stay"] += p["stay"]
        totals["night"] += p["night"]
        totals["flagged"] += 1 if p["flags"] else 0
    out = {}
    for month, (rows, people) in months.items():
        out[month] = (rows, [[ident, t["name"], str(len(t["days"])), str(t["periods"]),
                              clock(t["stay"]), hours(t["stay"]), clock(t["night"]),
                              hours(t["night"]), str(t["flagged"])]
                             for ident, t in sorted(people.items(), key=lambda e: id_key(e[0]))])
    return out


def read_csv(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        fail(path + ": no byte-order mark")
    lines = data[3:].split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line for line in lines):
        fail(path + ": lines not ended by CR LF")
    return list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline="")))


def convert(korvel, source, save, *options):
    os.makedirs(save, exist_ok=True)
    run = subprocess.run([korvel, "--yes", "--print-folder", *options, source, save],
                         capture_output=True)
    if run.returncode != 0:
        sys.exit("korvel-convert %s failed: %s" % (options, run.stderr.decode(errors="replace")))
    return run.stdout.decode().strip()


def tree(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                files[os.path.relpath(os.path.join(root, name), folder)] = f.read()
    return files


def check_csv(job, expected, where):
    months = sorted(m for m in os.listdir(job) if m.isdigit())
    for month in months:
        rows = read_csv(os.path.join(job, month, month + "-attendance.csv"))
        totals = read_csv(os.path.join(job, month, month + "-totals.csv"))
        want_rows, want_totals = expected.get(month, ([], []))
        for name, got, want in (("attendance", rows[1:], want_rows),
                                ("totals", totals[1:], want_totals)):
            if got != want:
                diff = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b),
                            min(len(got), len(want)))
                fail("%s %s %s: row %d is %s, the reference has %s (%d rows against %d)" % (
                    where, month, name, diff + 1, got[diff:diff + 1], want[diff:diff + 1],
                    len(got), len(want)))
    if sorted(expected) != [m for m in months if expected.get(m)]:
        fail("%s: months with periods %s, the reference has %s" % (where, months, sorted(expected)))


def seconds_of(text):
    h, m = text.split(":")
    return int(h) * 3600 + int(m) * 60


def day_seconds(fraction):
    """A time or duration cell's value in whole seconds."""
    return int(round(fraction * 86400))


def check_sheets(job, language, where):
    """all.xlsx's Attendance and Totals sheets hold the CSV rows, typed."""
    book = workbook_test.Workbook(os.path.join(job, "all.xlsx"))
    names = SHEETS[language]
    if list(book.sheets)[-2:] != names:
        fail("%s: all.xlsx's sheets are %s" % (where, list(book.sheets)))
        return
    attendance, totals = book.sheets[names[0]][1:], book.sheets[names[1]][1:]
    months = sorted(m for m in os.listdir(job) if m.isdigit())
    csv_rows = [(m, r) for m in months for r in read_csv(os.path.join(job, m, m + "-attendance.csv"))[1:]]
    if len(attendance) != len(csv_rows):
        fail("%s: %d Attendance rows for %d CSV rows" % (where, len(attendance), len(csv_rows)))
    for cells, (month, row) in zip(attendance, csv_rows):
        values = [c[1] if c else "" for c in cells]
        kinds = [c[0] if c else None for c in cells]
        first = seconds_of(row[4][:5]) + int(row[4][6:])
        last = seconds_of(row[5][:5]) + int(row[5][6:])
        want = [month[:4] + "-" + month[4:], workbook_test.serial_date(row[0]), row[1], row[2],
                row[3]]
        if (values[:5] != want or kinds[1] != "n" or kinds[5:7] != ["n", "n"]
                or [day_seconds(values[5]), day_seconds(values[6])] != [first, last]):
            fail("%s: Attendance row %s for %s" % (where, cells[:7], row))
            break
        stay = day_seconds(values[7])
        if ((stay * 100 + 1800) // 3600 != round(float(row[7]) * 100) or stay // 60 != seconds_of(row[6]) // 60
                or "%.2f" % values[8] != row[7]
                or day_seconds(values[9]) // 60 != seconds_of(row[8]) // 60
                or values[10] != float(row[9])
                or (values[11] if len(values) > 11 else "") != row[10]):
            fail("%s: Attendance row %s for %s" % (where, values, row))
            break
    month_rows = [(m, r) for m in months for r in read_csv(os.path.join(job, m, m + "-totals.csv"))[1:]]
    people = [c for c in totals if c[2][1] != TOTAL[language]]
    for cells, (month, row) in zip(people, month_rows):
        values = [c[1] if c else "" for c in cells]
        if (values[:3] != [month[:4] + "-" + month[4:], row[0], row[1]]
                or values[3:5] != [float(row[2]), float(row[3])]
                or day_seconds(values[5]) // 60 != seconds_of(row[4]) // 60
                or day_seconds(values[7]) // 60 != seconds_of(row[6]) // 60
                or "%.2f" % values[6] != row[5] or "%.2f" % values[8] != row[7]
                or values[9] != float(row[8])):
            fail("%s: Totals row %s for %s" % (where, values, row))
            break
    if len(people) != len(month_rows) or len(totals) - len(people) != len(
            {m for m, _ in month_rows}):
        fail("%s: Totals has %d rows for %d CSV rows" % (where, len(totals), len(month_rows)))
    failures = workbook_test.failures
    FAILURES.extend(failures)
    failures.clear()


BOOK_LINKS = [
    r'<p><a href="\d{6}-attendance\.html">[^<]*</a></p>\n',  # a month page's
    r'<p>[^<]*:( <a href="[^"]*-attendance\.html#p-[^"]*">[^<]*</a>)+</p>\n',  # a person's
    r'<th>(Attendance|出勤簿)</th>',  # the index's column
    r'<td><a href="\d{6}/\d{6}-attendance\.html">[^<]*</a>( &middot; <a [^>]*>[^<]*</a>)*</td>',
]


def links_only(name, with_book, without):
    """Pages that link to the book differ by those links alone."""
    if not name.endswith(".html"):
        return False
    # The conversion's time is the clock's, not the records'.
    converted = r"<time[^>]*>[^<]*</time>"
    text = re.sub(converted, "", with_book.decode())
    for pattern in BOOK_LINKS:
        text = re.sub(pattern, "", text)
    return text == re.sub(converted, "", without.decode())


def check_links(job, where):
    """Every link of every page, to the book and from it, names a file of the
    job, and an anchor one that the book's page holds."""
    books = 0
    for root, _, names in os.walk(job):
        for name in names:
            if not name.endswith(".html"):
                continue
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            for href, anchor in re.findall(r'href="([^"#]*)(#[^"]*)?"', text):
                target = os.path.normpath(os.path.join(root, href)) if href else os.path.join(root, name)
                if not target.startswith(job + os.sep) or not os.path.isfile(target):
                    fail("%s: %s links %r, no file" % (where, name, href))
                    continue
                if "-attendance.html" in href:
                    books += 1
                if anchor:
                    with open(target, encoding="utf-8") as f:
                        if ('id="%s"' % anchor[1:]) not in f.read():
                            fail("%s: %s links %r%s, no such anchor" % (where, name, href, anchor))
    if books == 0:
        fail("%s: no page links the attendance book" % where)


def main():
    korvel = sys.argv[1]
    records = passages()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "TIME0001.TXT")
        with open(source, "wb") as f:
            f.write(record_file(records))
        for gap, language in ((None, "en"), (3, "en"), (12, "ja")):
            options = ["--lang=" + language, "--attendance"]
            if gap is not None:
                options.append("--period-gap=%d" % gap)
            expected = expected_csv(records, gap or 6, language)
            where = "gap %s" % (gap or "default")
            alone = convert(korvel, source, os.path.join(work, "alone%s" % gap), *options)
            check_csv(alone, expected, where + ", the book alone")
            full = convert(korvel, source, os.path.join(work, "full%s" % gap), *options,
                           "--csv", "--html", "--xlsx")
            check_csv(full, expected, where + ", with every view")
            check_sheets(full, language, where)
            check_links(full, where)
            plain = convert(korvel, source, os.path.join(work, "plain%s" % gap),
                            "--lang=" + language, "--csv", "--html", "--xlsx")
            book, other = tree(full), tree(plain)
            for name in sorted(set(book) | set(other)):
                if "attendance" in name or "totals" in name:
                    if name in other:
                        fail("%s: %s without --attendance" % (where, name))
                elif name not in book or name not in other:
                    fail("%s: %s only on one side" % (where, name))
                elif book[name] != other[name] and name != "all.xlsx" and not links_only(
                        name, book[name], other[name]):
                    fail("%s: %s changed by --attendance" % (where, name))
        for bad in ("0", "25", "x", "-1"):
            run = subprocess.run([korvel, "--attendance", "--period-gap=" + bad, source, work],
                                 capture_output=True)
            if run.returncode != 2:
                fail("--period-gap=%s: exit status %d" % (bad, run.returncode))
    for failure in FAILURES[:30]:
        print(failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
