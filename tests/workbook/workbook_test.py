#!/usr/bin/python3
"""The workbooks read back from their zip parts and sheet XML: ids keep their
zeros and every digit, a name that looks like a formula (or like a
character's escape, "_x0041_") is text as it was, Japanese
names arrive intact, dates and times are numeric cells with date formats,
every photo link names a file that exists, a merged job has the source
column, all.xlsx holds every record, and nothing else of the job changes.

Usage: workbook_test.py KORVEL_CONVERT [--full-sheet | --full-days]
With --full-sheet only the month of more records than a sheet holds; with
--full-days only the month of more people's days than a sheet holds.
"""
import datetime
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
DOC_RELS = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PHOTO = "QUJDREVG"  # any base64 text makes a photo file
LINKS_A_SHEET = 4096  # photos beyond are HYPERLINK formulas

# (time, id, name, has photo), newest first within each month as the rows are.
DOOR1 = [
    ("2013-05-21 14:30:00", "00001004", "佐藤 花子", True),
    ("2013-05-21 09:02:11", "12345678901234567890", "=HYPERLINK(x)", True),
    ("2013-05-21 08:00:05", "00001004", "佐藤 花子", False),
    ("2013-05-02 23:59:59", "0", "+1-2 _x0041_", False),
    ("2013-04-30 07:15:00", "007", "鈴木 一郎", True),
]
DOOR2 = [
    ("2013-05-20 12:00:00", "00001005", "@SUM(A1)", True),
    ("2013-04-01 00:00:00", "00001004", "佐藤 花子", False),
]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def record_file(records):
    body = b'Return(result="success" total="%d"\r\n' % len(records)
    for time, ident, name, photo in records:
        body += ('time="%s" id="%s" name="' % (time, ident)).encode("ascii")
        body += name.encode("cp932") + b'" status="0"\r\n'
        if photo:
            body += b'photo="' + PHOTO.encode("ascii") + b'"\r\n'
    return body + b")"


def convert(korvel, files, save, *options):
    os.makedirs(save, exist_ok=True)
    run = subprocess.run([korvel, "--yes", *options, *files, save], capture_output=True)
    if run.returncode != 0:
        sys.exit("korvel-convert failed: %s" % run.stderr.decode(errors="replace"))


class Workbook:
    """The sheets of one .xlsx: each a list of rows of (kind, value, format
    code, link target) cells, by sheet name."""

    def __init__(self, path):
        self.path = path
        with zipfile.ZipFile(path) as book:
            self.parts = {name: book.read(name) for name in book.namelist()}
        check(zipfile.ZipFile(path).testzip() is None, path + ": a damaged part")
        self.formats = self._formats()
        workbook = ET.fromstring(self.parts["xl/workbook.xml"])
        targets = self._relations("xl/_rels/workbook.xml.rels")
        self.sheets = {}
        self.defined = [(d.get("name"), d.text) for d in workbook.iter(MAIN + "definedName")]
        self.sheet_xml = {}
        for sheet in workbook.iter(MAIN + "sheet"):
            part = "xl/" + targets[sheet.get(DOC_RELS + "id")]
            self.sheet_xml[sheet.get("name")] = ET.fromstring(self.parts[part])
            self.sheets[sheet.get("name")] = self._rows(part)

    def _relations(self, part):
        if part not in self.parts:
            return {}
        root = ET.fromstring(self.parts[part])
        return {r.get("Id"): r.get("Target") for r in root.iter(RELS + "Relationship")}

    def _formats(self):
        styles = ET.fromstring(self.parts["xl/styles.xml"])
        codes = {f.get("numFmtId"): f.get("formatCode") for f in styles.iter(MAIN + "numFmt")}
        xfs = styles.find(MAIN + "cellXfs")
        self.aligns = [(xf.find(MAIN + "alignment").get("horizontal")
                        if xf.find(MAIN + "alignment") is not None else None) for xf in xfs]
        return [codes.get(xf.get("numFmtId"), "General") for xf in xfs]

    def _rows(self, part):
        root = ET.fromstring(self.parts[part])
        folder, name = part.rsplit("/", 1)
        links = self._relations(folder + "/_rels/" + name + ".rels")
        targets = {h.get("ref"): links[h.get(DOC_RELS + "id")] for h in root.iter(MAIN + "hyperlink")}
        rows = []
        for row in root.iter(MAIN + "row"):
            cells = []
            for cell in row.iter(MAIN + "c"):
                column = column_number(cell.get("r"))
                cells.extend([None] * (column - len(cells)))
                kind = cell.get("t", "n")
                if kind == "inlineStr":
                    # As a spreadsheet program reads it: "_xHHHH_" is U+HHHH.
                    value = re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)),
                                   "".join(t.text or "" for t in cell.iter(MAIN + "t")))
                elif kind == "n":
                    value = float(cell.find(MAIN + "v").text)
                else:
                    value = None  # shared strings: never written here
                code = self.formats[int(cell.get("s", "0"))]
                align = self.aligns[int(cell.get("s", "0"))]
                target = targets.get(cell.get("r"))
                formula = cell.find(MAIN + "f")
                if formula is not None:
                    # The one formula written: a link to a photo by Korvel's
                    # own name for it, never text from the record file.
                    link = re.fullmatch(r'HYPERLINK\("([0-9A-Za-z/.-]+)","\1"\)', formula.text or "")
                    check(link is not None and kind == "str",
                          "%s %s: a formula %r" % (self.path, cell.get("r"), formula.text))
                    target = link.group(1) if link else None
                    value = cell.find(MAIN + "v").text
                cells.append((kind, value, code, target, align))
            rows.append(cells)
        return rows


def column_number(reference):
    """0 for "A1", 1 for "B7"."""
    number = 0
    for letter in reference.rstrip("0123456789"):
        number = number * 26 + ord(letter) - ord("A") + 1
    return number - 1


def serial_date(text):
    return float((datetime.date.fromisoformat(text) - datetime.date(1899, 12, 30)).days)


def serial_time(text):
    h, m, s = (int(part) for part in text.split(":"))
    return (h * 3600 + m * 60 + s) / 86400


def check_text(cell, expected, where):
    check(cell[0] == "inlineStr" and cell[1] == expected,
          "%s: %r, not the text %r" % (where, cell[:2], expected))


def check_record_rows(book, sheet, records, photo_folder, where):
    """The rows under the heading: date, time, id, name, photo link."""
    rows = book.sheets[sheet][1:]
    check(len(rows) == len(records), "%s: %d rows, not %d" % (where, len(rows), len(records)))
    for row, (time, ident, name, photo) in zip(rows, records):
        date, clock = time.split()
        check(row[0][:3] == ("n", serial_date(date), "yyyy-mm-dd"), "%s: date cell %r" % (where, row[0]))
        check(row[1][0] == "n" and abs(row[1][1] - serial_time(clock)) < 1e-9 and row[1][2] == "hh:mm:ss",
              "%s: time cell %r" % (where, row[1]))
        check_text(row[2], ident, where + " id")
        check_text(row[3], name, where + " name")
        if photo:
            link = row[4][3]
            check(link is not None, "%s: no photo link for %s" % (where, time))
            if link:
                target = os.path.join(os.path.dirname(book.path), *link.split("/"))
                check(os.path.isfile(target), "%s: the link %s names no file" % (where, link))
                check(link.startswith(photo_folder), "%s: link %s" % (where, link))
        else:
            check(len(row) < 5 or row[4] is None, "%s: a photo cell without a photo %r" % (where, row))
    return rows


def check_sheet_setup(book, sheet, where):
    root = book.sheet_xml[sheet]
    pane = root.find(".//" + MAIN + "pane")
    check(pane is not None and pane.get("state") == "frozen" and pane.get("ySplit") == "1",
          where + ": the heading row is not frozen")
    check(root.find(MAIN + "autoFilter") is not None, where + ": no autofilter")
    setup = root.find(MAIN + "pageSetup")
    check(setup is not None and setup.get("paperSize") == "9" and setup.get("fitToHeight") == "0",
          where + ": not A4 fitted to the page width")
    check(("_xlnm.Print_Titles", "%s!$1:$1" % quoted(sheet)) in book.defined,
          where + ": the heading row does not repeat on every printed page")
    widths = [float(c.get("width")) for c in root.iter(MAIN + "col")]
    check(len(widths) == len(book.sheets[sheet][0]), where + ": column widths %r" % widths)
    # Numbers, dates, times and durations stand at the left, as their
    # headings do, so a date never runs into the id beside it.
    for row in book.sheets[sheet][1:]:
        for cell in row:
            check(cell is None or cell[0] != "n" or cell[4] == "left",
                  "%s: a value %r not at the left under its heading" % (where, cell))
    # Every column as wide as its widest text or date shows.
    for row in book.sheets[sheet]:
        for cell, width in zip(row, widths):
            if cell is None:
                continue
            if cell[0] == "inlineStr":
                shown = sum(2 if ord(c) >= 0x1100 else 1 for c in cell[1])
            else:
                shown = {"yyyy-mm-dd": 10, "hh:mm:ss": 8, "[h]:mm:ss": 8}.get(cell[2], len("%d" % cell[1]))
            check(width >= shown, "%s: %r does not fit a width of %s" % (where, cell[1], width))


def quoted(sheet):
    return sheet if sheet.isascii() and sheet.isalnum() else "'%s'" % sheet


FULL_SHEET = 1048575  # rows under the heading row


def full_sheet(korvel):
    """A month of more records than a sheet holds: both workbooks go on in a
    further sheet with its own heading row, no record lost or repeated.
    Read with patterns, not as a tree: a million rows would not fit."""
    work = tempfile.mkdtemp(prefix="korvel-full-sheet-")
    count = FULL_SHEET + 25
    newest = datetime.datetime(2013, 5, 31, 23, 59, 59)
    path = os.path.join(work, "TIME0001.TXT")
    with open(path, "wb") as out:
        out.write(b'Return(result="success" total="%d"\r\n' % count)
        # A second apart, newest first, a hundred people: one month, and its
        # Days sheet stays small. The names number the records in order.
        out.writelines(b'time="%s" id="%03d" name="N%07d" status="0"\r\n' %
                       ((newest - datetime.timedelta(seconds=n)).strftime("%Y-%m-%d %H:%M:%S").encode(),
                        n % 100, n) for n in range(count))
        out.write(b")")
    convert(korvel, [path], os.path.join(work, "out"), "--lang=en", "--xlsx")
    job = os.path.join(work, "out", "TIME0001")
    for name, sheets in (("201305/201305.xlsx", ["Records", "Records 2", "Days"]),
                         ("all.xlsx", ["Records", "Records 2"])):
        with zipfile.ZipFile(os.path.join(job, *name.split("/"))) as book:
            found = re.findall(r'<sheet name="([^"]*)"', book.read("xl/workbook.xml").decode())
            check(found == sheets, "%s: sheets %r" % (name, found))
            names = []
            for number, rows in ((1, FULL_SHEET), (2, 25)):
                xml = book.read("xl/worksheets/sheet%d.xml" % number).decode()
                check(xml.count("<row ") == rows + 1, "%s sheet %d: %d rows" % (name, number, xml.count("<row ")))
                heads = re.findall(r'<c r="[A-Z]1"[^>]*><is><t>([^<]*)</t>', xml)
                check(heads == ["Date", "Time", "ID", "Name", "Photo"], "%s sheet %d heads %r" % (name, number, heads))
                check('<autoFilter ref="A1:E%d"/>' % (rows + 1) in xml and 'state="frozen"' in xml,
                      "%s sheet %d: no autofilter over its rows or no frozen heading" % (name, number))
                names += re.findall(r'<c r="D\d+"[^>]*><is><t>N(\d{7})</t>', xml)
            check(names == ["%07d" % n for n in range(count)],
                  "%s: the records across the two sheets are not each once in order" % name)
    subprocess.run(["rm", "-rf", work], check=False)


def full_days(korvel):
    """A month of more people's days than a sheet holds: the Days sheet goes
    on in a further one with its own heading row, every person once."""
    work = tempfile.mkdtemp(prefix="korvel-full-days-")
    count = FULL_SHEET + 25
    newest = datetime.datetime(2013, 5, 31, 23, 59, 59)
    path = os.path.join(work, "TIME0001.TXT")
    with open(path, "wb") as out:
        out.write(b'Return(result="success" total="%d"\r\n' % count)
        # A second apart, newest first, every record a person of its own.
        out.writelines(b'time="%s" id="%d" name="N" status="0"\r\n' %
                       ((newest - datetime.timedelta(seconds=n)).strftime("%Y-%m-%d %H:%M:%S").encode(), n)
                       for n in range(count))
        out.write(b")")
    convert(korvel, [path], os.path.join(work, "out"), "--lang=en", "--xlsx")
    name = "201305/201305.xlsx"
    with zipfile.ZipFile(os.path.join(work, "out", "TIME0001", *name.split("/"))) as book:
        found = re.findall(r'<sheet name="([^"]*)"', book.read("xl/workbook.xml").decode())
        check(found == ["Records", "Records 2", "Days", "Days 2"], "%s: sheets %r" % (name, found))
        ids = []
        for number, rows in ((3, FULL_SHEET), (4, 25)):
            xml = book.read("xl/worksheets/sheet%d.xml" % number).decode()
            check(xml.count("<row ") == rows + 1, "%s sheet %d: %d rows" % (name, number, xml.count("<row ")))
            heads = re.findall(r'<c r="[A-Z]1"[^>]*><is><t>([^<]*)</t>', xml)
            check(heads[:2] == ["Date", "ID"], "%s sheet %d heads %r" % (name, number, heads))
            ids += re.findall(r'<c r="B\d+"[^>]*><is><t>(\d+)</t>', xml)
        check(sorted(ids, key=int) == ["%d" % n for n in range(count)],
              "%s: the people across the two day sheets are not each once" % name)
    subprocess.run(["rm", "-rf", work], check=False)


def main():
    korvel = sys.argv[1]
    if sys.argv[2:] == ["--full-sheet"]:
        full_sheet(korvel)
        report()
        return
    if sys.argv[2:] == ["--full-days"]:
        full_days(korvel)
        report()
        return
    work = tempfile.mkdtemp(prefix="korvel-workbook-")
    os.makedirs(os.path.join(work, "door1"))
    os.makedirs(os.path.join(work, "door2"))
    door1 = os.path.join(work, "door1", "TIME0001.TXT")
    door2 = os.path.join(work, "door2", "TIME0002.TXT")
    with open(door1, "wb") as out:
        out.write(record_file(DOOR1))
    with open(door2, "wb") as out:
        out.write(record_file(DOOR2))

    # One record file, in English.
    convert(korvel, [door1], os.path.join(work, "en"), "--lang=en", "--xlsx")
    job = os.path.join(work, "en", "TIME0001")
    may = Workbook(os.path.join(job, "201305", "201305.xlsx"))
    check(list(may.sheets) == ["Records", "Days"], "sheets %r" % list(may.sheets))
    heads = [cell[1] for cell in may.sheets["Records"][0]]
    check(heads == ["Date", "Time", "ID", "Name", "Photo"], "record heads %r" % heads)
    check_record_rows(may, "Records", DOOR1[:4], "Photo/", "201305.xlsx")
    days = may.sheets["Days"]
    check([cell[1] for cell in days[0]] ==
          ["Date", "ID", "Name", "First time", "Last time", "Span", "Records"], "day heads %r" % days[0])
    # 2013-05-02 "0", then 2013-05-21 00001004 (two records) and the long id.
    check(len(days) == 4, "day rows %r" % days)
    sato = days[2]
    check_text(sato[1], "00001004", "day id")
    check_text(sato[2], "佐藤 花子", "day name")
    check(sato[3][2] == sato[4][2] == "hh:mm:ss" and abs(sato[3][1] - serial_time("08:00:05")) < 1e-9 and
          abs(sato[4][1] - serial_time("14:30:00")) < 1e-9, "first and last %r" % sato[3:5])
    check(sato[5][0] == "n" and abs(sato[5][1] - serial_time("06:29:55")) < 1e-9 and
          sato[5][2] == "[h]:mm:ss", "span %r" % (sato[5],))
    check(sato[6][:2] == ("n", 2.0), "count %r" % (sato[6],))
    for sheet in may.sheets:
        check_sheet_setup(may, sheet, "201305.xlsx " + sheet)
    core = may.parts["docProps/core.xml"].decode()
    check("2013-05-21T14:30:00Z" in core, "the creation time is not the newest record's: " + core)

    every = Workbook(os.path.join(job, "all.xlsx"))
    check(list(every.sheets) == ["Records"], "all.xlsx sheets %r" % list(every.sheets))
    check_record_rows(every, "Records", DOOR1, "2013", "all.xlsx")
    check_sheet_setup(every, "Records", "all.xlsx")

    # In Japanese: the sheets and headings from the Japanese catalogue.
    convert(korvel, [door1], os.path.join(work, "ja"), "--lang=ja", "--xlsx")
    april = Workbook(os.path.join(work, "ja", "TIME0001", "201304", "201304.xlsx"))
    check(list(april.sheets) == ["履歴", "日別"], "Japanese sheets %r" % list(april.sheets))
    check([c[1] for c in april.sheets["履歴"][0]] == ["日付", "時刻", "ID", "氏名", "写真"],
          "Japanese heads %r" % april.sheets["履歴"][0])
    check_record_rows(april, "履歴", DOOR1[4:], "Photo/", "Japanese 201304.xlsx")
    check_sheet_setup(april, "日別", "Japanese 201304.xlsx 日別")

    # Two record files as one job: each row names its file.
    convert(korvel, [door1, door2], os.path.join(work, "merged"), "--lang=en", "--xlsx")
    merged = Workbook(os.path.join(work, "merged", "TIME0001-TIME0002", "all.xlsx"))
    rows = merged.sheets["Records"]
    check(rows[0][-1][1] == "Record file", "merged heads %r" % rows[0])
    # Newest first within each month, May before April.
    by_time = {}
    for records, name in ((DOOR1, "TIME0001.TXT"), (DOOR2, "TIME0002.TXT")):
        for record in records:
            by_time[record[0]] = (record, name)
    expected = sorted(by_time, key=lambda t: (t[:7], t), reverse=True)
    check_record_rows(merged, "Records", [by_time[t][0] for t in expected], "2013", "merged all.xlsx")
    for row, time in zip(rows[1:], expected):
        check_text(row[5], by_time[time][1], "merged source of " + time)

    # More photos than a sheet takes links: the newest are links, the rest
    # HYPERLINK formulas, every one naming its file.
    many = []
    for n in range(6000):
        day, second = divmod(n, 20000)
        many.append(("2013-05-%02d %02d:%02d:%02d" % (28 - day, 23 - second // 3600,
                                                     59 - second // 60 % 60, 59 - second % 60),
                     "%05d" % n, "P%d" % n, True))
    busy = os.path.join(work, "busy", "TIME0003.TXT")
    os.makedirs(os.path.dirname(busy))
    with open(busy, "wb") as out:
        out.write(record_file(many))
    convert(korvel, [busy], os.path.join(work, "busy"), "--lang=en", "--xlsx")
    for name in ("201305/201305.xlsx", "all.xlsx"):
        book = Workbook(os.path.join(work, "busy", "TIME0003", *name.split("/")))
        rows = book.sheets["Records"][1:]
        links = [row[4][3] for row in rows[:LINKS_A_SHEET]]
        paths = [row[4][3] for row in rows[LINKS_A_SHEET:]]
        check(all(links) and len(links) == LINKS_A_SHEET, name + ": the first photos are not all links")
        check(len(paths) == len(many) - LINKS_A_SHEET and
              all(row[4][0] == "str" and row[4][1] == row[4][3] for row in rows[LINKS_A_SHEET:]),
              name + ": the photos beyond the links are not links showing their paths: %r"
              % rows[LINKS_A_SHEET:LINKS_A_SHEET + 3])
        for path in links + paths:
            target = os.path.join(os.path.dirname(book.path), *path.split("/"))
            check(os.path.isfile(target), "%s: %s names no file" % (name, path))

    # The same job with the other views and without the workbooks: nothing
    # else changes, and without --xlsx no workbook is written.
    convert(korvel, [door1], os.path.join(work, "with"), "--lang=en", "--csv", "--html", "--xlsx")
    convert(korvel, [door1], os.path.join(work, "without"), "--lang=en", "--csv", "--html")
    trees = {}
    for kind in ("with", "without"):
        files = {}
        top = os.path.join(work, kind)
        for folder, _, names in os.walk(top):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as data:
                    files[os.path.relpath(path, top)] = data.read()
        trees[kind] = files
    workbooks = sorted(p for p in trees["with"] if p.endswith(".xlsx"))
    check(workbooks == ["TIME0001/201304/201304.xlsx", "TIME0001/201305/201305.xlsx", "TIME0001/all.xlsx"],
          "workbooks %r" % workbooks)
    check(not any(p.endswith(".xlsx") for p in trees["without"]), "a workbook without --xlsx")
    # The index links the workbooks when they are written, and carries the
    # time of its conversion; every other file is the same byte for byte.
    index = "TIME0001/index.html"
    check(b'href="all.xlsx"' in trees["with"][index], "the index does not link all.xlsx")
    check(b"all.xlsx" not in trees["without"][index], "the index links a workbook not written")
    check({p: b for p, b in trees["with"].items() if not p.endswith(".xlsx") and p != index} ==
          {p: b for p, b in trees["without"].items() if p != index},
          "the other files differ with the workbooks")
    for folder, _, names in os.walk(work):
        for name in names:
            check(not name.endswith(".partial"), "left behind: " + os.path.join(folder, name))

    subprocess.run(["rm", "-rf", work], check=False)
    report()


def report():
    if failures:
        print("\n".join("FAIL: " + f for f in failures))
        sys.exit(1)
    print("workbooks read back as written")


if __name__ == "__main__":
    main()
