#!/usr/bin/python3
"""The photo pages as a small site: a job of four months converted with
--csv --html, then read back. Every record is on exactly one person's page,
ids that differ only in case or are hostile get safe files of their own,
every link of every page resolves inside the job folder, the months link to
their neighbours, the index names the record file, and each chart's bars
are the counts of the day summary and do not overlap.

Usage: site_test.py KORVEL_CONVERT
"""
import collections
import csv
import html.parser
import io
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

HOSTILE_ID = "../<i>&'x"
# (date and time, id, name, photo)
RECORDS = [
    ("2013-05-21 14:30:00", "Ab", "大文字", True),
    ("2013-05-21 09:00:00", "aB", "<script>alert(1)</script>", False),
    ("2013-05-20 18:00:00", HOSTILE_ID, "Hostile & Co", True),
    ("2013-05-20 08:00:00", "00001004", "佐藤 花子", True),
    ("2013-05-02 08:00:00", "12345678901234567890", "Long Id", False),
    ("2013-05-02 07:00:00", "con", "Device", False),
    ("2013-02-14 12:00:00", "00001004", "佐藤 花子", False),
]
# A month with records on each of its 31 days, up to nine a day.
for day in range(31, 0, -1):
    for n in range(day % 9 + 1):
        ident = "00001004" if n == 0 else "10%02d" % n
        RECORDS.append(("2013-03-%02d %02d:%02d:00" % (day, 20 - n, n), ident, "Person %d" % n,
                        n == 1))
RECORDS.sort(key=lambda r: r[0], reverse=True)
# One lone record in a month of its own.
RECORDS.append(("2012-12-31 23:59:59", "1001", "Person 1", True))

FAILURES = []


def fail(text):
    FAILURES.append(text)


def record_file():
    body = b""
    for time, ident, name, photo in RECORDS:
        body += ('time="%s" id="%s" name="' % (time, ident)).encode("ascii")
        body += name.encode("cp932") + b'" status="0"\r\n'
        if photo:
            body += b'photo="QUJD"\r\n'
    return ('Return(result="success" total="%d"\r\n' % len(RECORDS)).encode("ascii") + body + b")"


class Page(html.parser.HTMLParser):
    """Links, table rows (by the table's class), SVG bars and texts of a page."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links, self.rels, self.charts = [], {}, []
        self.tables = collections.defaultdict(list)  # class -> rows of cell texts
        self.link_texts = []  # (href, text)
        self._table, self._row, self._cell, self._link, self._bar = [], None, None, None, None
        self._svg_text = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("href", "src"):
            if name in attrs and tag in ("a", "img", "link", "script"):
                self.links.append(attrs[name])
        if tag == "a" and "rel" in attrs:
            self.rels[attrs["rel"]] = attrs["href"]
        if tag == "a":
            self._link = [attrs.get("href"), ""]
        if tag == "table":
            self._table.append(attrs.get("class", ""))
        if tag == "tr":
            self._close_cell()
            self._row = []
            self.tables[self._table[-1] if self._table else ""].append(self._row)
        if tag in ("td", "th"):
            self._close_cell()
            self._cell = ""
        if tag == "svg":
            self.charts.append({"viewBox": attrs["viewbox"], "bars": [], "texts": []})
        if tag == "rect":
            self._bar = {k: attrs[k] for k in ("x", "y", "width", "height")}
            self._bar["title"] = ""
            self.charts[-1]["bars"].append(self._bar)
        if tag == "text" and self.charts:
            self._svg_text = {"x": attrs["x"], "y": attrs["y"], "text": ""}
            self.charts[-1]["texts"].append(self._svg_text)

    def _close_cell(self):
        if self._cell is not None and self._row is not None:
            self._row.append(self._cell)
        self._cell = None

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self._close_cell()
        if tag in ("tr", "tbody"):
            self._close_cell()
        if tag == "table":
            self._close_cell()
            self._table.pop()
        if tag == "a" and self._link is not None:
            self.link_texts.append(tuple(self._link))
            self._link = None
        if tag == "rect":
            self._bar = None
        if tag == "text":
            self._svg_text = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data
        if self._link is not None:
            self._link[1] += data
        if self._bar is not None:
            self._bar["title"] += data
        if self._svg_text is not None:
            self._svg_text["text"] += data


def parse(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    return page


def check_links(job, pages):
    for path, page in pages.items():
        if os.path.dirname(path) != job and "../index.html" not in page.links:
            fail("%s: no link to the index" % path)
        for link in page.links:
            parts = urllib.parse.urlsplit(link)
            if parts.scheme or parts.netloc or link.startswith("/"):
                fail("%s: a link out of the job folder: %r" % (path, link))
                continue
            target = os.path.normpath(os.path.join(os.path.dirname(path),
                                                   urllib.parse.unquote(parts.path)))
            if not target.startswith(job + os.sep) or not os.path.isfile(target):
                fail("%s: link %r does not resolve" % (path, link))


def check_chart(where, chart, expected):
    """expected: (label, value) in order. Bars must carry them, be drawn to
    scale and keep apart, as must their labels."""
    bars = chart["bars"]
    got = [tuple(bar["title"].rsplit(": ", 1)) for bar in bars]
    want = [(label, str(value)) for label, value in expected]
    if got != want:
        fail("%s: bars %r, expected %r" % (where, got, want))
        return
    most = max(value for _, value in expected)
    width = int(chart["viewBox"].split()[2])
    right = 0
    for bar, (_, value) in zip(bars, expected):
        x, w, h = int(bar["x"]), int(bar["width"]), int(bar["height"])
        if abs(h - value * 100 / most) > 1 or (value > 0 and h == 0):
            fail("%s: a bar of %d drawn %d high (largest %d)" % (where, value, h, most))
        if x < right or x + w > width:
            fail("%s: bars overlap or leave the chart at x=%d" % (where, x))
        right = x + w
    # The texts of each row (numbers above bars, labels under them): an
    # estimate of their width at 9 units a character of 0.6 em.
    rows = collections.defaultdict(list)
    for text in chart["texts"]:
        half = len(text["text"]) * 9 * 0.6 / 2
        rows[text["y"]].append((float(text["x"]) - half, float(text["x"]) + half))
    for spans in rows.values():
        spans.sort()
        for (_, end), (start, _) in zip(spans, spans[1:]):
            if start < end:
                fail("%s: chart texts overlap" % where)
        if spans and (spans[0][0] < 0 or spans[-1][1] > width):
            fail("%s: a chart text leaves the chart" % where)


def main():
    convert = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="korvel-site-") as work:
        record = os.path.join(work, "TIME0001.TXT")
        with open(record, "wb") as out:
            out.write(record_file())
        out_folder = os.path.join(work, "out")
        os.mkdir(out_folder)
        subprocess.run([convert, "--lang=en", "--yes", "--csv", "--html", record, out_folder],
                       check=True, capture_output=True)
        job = os.path.join(out_folder, "TIME0001")
        return check_job(job, os.path.getsize(record))


def check_job(job, record_size):
    pages = {}
    for folder, _, files in os.walk(job):
        for name in files:
            if name.startswith("."):
                fail("a hidden file was left: %s" % os.path.join(folder, name))
            if name.endswith(".html"):
                pages[os.path.join(folder, name)] = parse(os.path.join(folder, name))
    check_links(job, pages)

    index = pages[os.path.join(job, "index.html")]
    # The people, by the index's list: id -> page file.
    people = {text: href for href, text in index.link_texts if href.startswith("people/")}
    ids = {r[1] for r in RECORDS}
    if set(people) != ids:
        fail("the index lists %r, expected %r" % (sorted(people), sorted(ids)))
    names = [os.path.basename(href) for href in people.values()]
    if len({n.lower() for n in names}) != len(ids):
        fail("people pages collide on a case-folding file system: %r" % names)
    for name in names:
        if not re.fullmatch(r"[0-9a-zA-Z_~]+\.html", name) or name.lower() == "con.html":
            fail("unsafe people page name %r" % name)
    with open(os.path.join(job, "index.html"), encoding="utf-8") as f:
        raw_index = f.read()
    if "<i>" in raw_index or "<script>" in raw_index:
        fail("a hostile id or name reached the index as markup")
    people_rows = {row[0]: row for row in index.tables[""] if row and row[0] in ids}
    for ident in ids:
        mine = sorted((r for r in RECORDS if r[1] == ident), reverse=True)
        want = [str(len(mine)), mine[-1][0][:10], mine[0][0][:10]]
        if people_rows.get(ident, [None] * 5)[2:5] != want:
            fail("index row of %r is %r, expected %r" % (ident, people_rows.get(ident), want))

    # Every record on exactly one person's page: the page of its id,
    # newest first, its photo linked.
    seen = collections.Counter()
    for ident, href in people.items():
        page = pages[os.path.join(job, href)]
        rows = [tuple(row[:2]) for row in page.tables["records"][1:]]
        want = [(r[0][:10], r[0][11:]) for r in RECORDS if r[1] == ident]
        if rows != want:
            fail("%s holds %r, expected %r" % (href, rows, want))
        # The person is named once, in the heading, by the newest name.
        with open(os.path.join(job, href), encoding="utf-8") as f:
            raw_page = f.read()
        newest = next(r[2] for r in RECORDS if r[1] == ident)
        heading = re.search(r"<h1>(.*?)<small>", raw_page)
        if not heading or html.unescape(heading.group(1)) != "%s (%s)" % (newest, ident):
            fail("%s: heading %r does not name %r" % (href, heading and heading.group(1), newest))
        if raw_page.count(html.escape(newest, quote=True)) != 2:  # the title and the heading
            fail("%s names the person more than once" % href)
        for row in rows:
            seen[(row, ident)] += 1
        photos = [link for link in page.links if link.endswith(".jpg")]
        if len(photos) != 2 * sum(1 for r in RECORDS if r[1] == ident and r[3]):
            fail("%s: %d photo links" % (href, len(photos)))
    if sorted(seen.elements()) != sorted(((r[0][:10], r[0][11:]), r[1]) for r in RECORDS):
        fail("the people pages do not hold every record exactly once")

    months = sorted({r[0][:4] + r[0][5:7] for r in RECORDS})
    for i, month in enumerate(months):
        path = os.path.join(job, month, month + ".html")
        page = pages[path]
        # Neighbours in time, whatever order the months were written in.
        want = {}
        if i > 0:
            want["prev"] = "../%s/%s.html" % (months[i - 1], months[i - 1])
        if i + 1 < len(months):
            want["next"] = "../%s/%s.html" % (months[i + 1], months[i + 1])
        if page.rels != want:
            fail("%s links %r, expected %r" % (month, page.rels, want))
        # Each row's id links to its person's page.
        for href, text in page.link_texts:
            if href.startswith("../people/") and people.get(text) != href[3:]:
                fail("%s: id %r linked to %r" % (month, text, href))
        # The chart's bars are the day summary's records per day.
        per_day = collections.Counter()
        with open(os.path.join(job, month, month + "-days.csv"), encoding="utf-8-sig") as f:
            for row in list(csv.reader(io.StringIO(f.read())))[1:]:
                per_day[row[0]] += int(row[5])
        days = [int(bar["title"][8:10]) for bar in page.charts[0]["bars"]] if page.charts else []
        check_chart(month, page.charts[0] if page.charts else {"bars": [], "texts": []},
                    [("%s-%s-%02d" % (month[:4], month[4:], d), per_day["%s-%s-%02d" % (
                        month[:4], month[4:], d)]) for d in days])
        if sum(per_day.values()) != sum(1 for r in RECORDS if r[0][:4] + r[0][5:7] == month):
            fail("%s: the day summary does not count every record" % month)
        if len(days) != {"201212": 31, "201302": 28, "201303": 31, "201305": 31}[month]:
            fail("%s: a chart of %d days" % (month, len(days)))

    by_month = collections.Counter(r[0][:7] for r in RECORDS)
    check_chart("index", index.charts[0], sorted(by_month.items()))
    for ident, href in people.items():
        present = collections.defaultdict(set)
        for r in RECORDS:
            if r[1] == ident:
                present[r[0][:7]].add(r[0][:10])
        check_chart(href, pages[os.path.join(job, href)].charts[0],
                    [("%s-%s" % (m[:4], m[4:]), len(present["%s-%s" % (m[:4], m[4:])]))
                     for m in months])

    # Where the records came from, and when.
    if "TIME0001.TXT" not in raw_index or str(record_size) not in raw_index:
        fail("the index does not name the record file and its size")
    moment = re.search(r'<time datetime="(\d{4}-\d\d-\d\d)T(\d\d:\d\d):\d\d([+-]\d\d:\d\d)">([^<]*)</time>',
                       raw_index)
    if not moment:
        fail("the index gives no conversion time in ISO 8601 with its offset")
    elif moment.group(4) != "%s %s (%s)" % moment.group(1, 2, 3):
        fail("the conversion time reads %r, not the date, minute and offset" % moment.group(4))

    for failure in FAILURES:
        print("FAIL:", failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
