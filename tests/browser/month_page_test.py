#!/usr/bin/python3
"""A month page in headless Chromium: every photo loads, a hostile name shows
as text and runs nothing, and a screenshot is kept.

Usage: month_page_test.py KORVEL_CONVERT SCREENSHOT.png
Exit status 77 (skipped) when Chromium is not installed.
"""
import base64
import html.parser
import os
import re
import subprocess
import sys
import tempfile

import headless

HOSTILE = "<img src=x onerror=alert(1)>"
# (time, id, name, has photo); names as the terminal writes them, in CP932.
RECORDS = [
    ("2013-05-21 14:30:00", "1001", "佐藤 花子", True),
    ("2013-05-21 09:02:11", "1002", HOSTILE, True),
    ("2013-05-20 18:45:03", "1003", "Tanaka, Ken", True),
    ("2013-05-20 08:59:40", "1001", "佐藤 花子", True),
    ("2013-05-19 23:59:59", "1004", "=HYPERLINK(x)", False),
    ("2013-05-18 07:30:00", "1005", "鈴木 一郎", True),
]
COLOURS = ["#c0504d", "#4f81bd", "#9bbb59", "#8064a2", "#f79646", "#4bacc6"]


def chromium(browser, *args):
    return headless.chromium(browser, WORK, *args)


def make_photos(browser, count):
    """Draws count faces on a canvas and reads them back as JPEG files."""
    page = os.path.join(WORK, "faces.html")
    with open(page, "w", encoding="utf-8") as out:
        out.write("""<!DOCTYPE html><meta charset="utf-8"><body><pre id="out"></pre><script>
const colours = %s;
const lines = [];
for (const colour of colours) {
  const canvas = document.createElement('canvas');
  canvas.width = 240; canvas.height = 320;
  const g = canvas.getContext('2d');
  g.fillStyle = '#e8e8e8'; g.fillRect(0, 0, 240, 320);
  g.fillStyle = colour; g.beginPath(); g.ellipse(120, 130, 70, 90, 0, 0, 2 * Math.PI); g.fill();
  g.fillRect(40, 240, 160, 80);
  g.fillStyle = '#fff';
  g.beginPath(); g.arc(95, 115, 10, 0, 2 * Math.PI); g.arc(145, 115, 10, 0, 2 * Math.PI); g.fill();
  lines.push(canvas.toDataURL('image/jpeg', 0.9).split(',')[1]);
}
document.getElementById('out').textContent = lines.join('\\n');
</script>""" % str(COLOURS[:count]))
    dom = chromium(browser, "--dump-dom", "file://" + page)
    found = re.search(r'<pre id="out">([^<]*)</pre>', dom)
    if not found:
        sys.exit("no photos drawn")
    return found.group(1).split()


def record_file(photos):
    lines = ['Return(result="success" total="%d"' % len(RECORDS)]
    photo = iter(photos)
    body = b""
    for time, ident, name, has_photo in RECORDS:
        line = 'time="%s" id="%s" name="' % (time, ident)
        body += line.encode("ascii") + name.encode("cp932") + b'" status="0"\r\n'
        if has_photo:
            text = next(photo) + '"'
            body += b'photo="'
            for pos in range(0, len(text), 76):
                body += text[pos:pos + 76].encode("ascii") + b"\r\n"
    return (lines[0] + "\r\n").encode("ascii") + body + b")"


class Cells(html.parser.HTMLParser):
    """The table cells of the dumped page, and every element's attributes."""
    def __init__(self):
        super().__init__()
        self.cells, self.elements, self.results = [], [], {}
        self._cell = None
        self._result = None

    def handle_starttag(self, tag, attrs):
        self.elements.append((tag, dict(attrs)))
        if tag == "td":
            self._cell = ""
        if tag == "li" and dict(attrs).get("data-check"):
            self._result = dict(attrs)["data-check"]
            self.results[self._result] = ""

    def handle_endtag(self, tag):
        if tag == "td":
            self.cells.append(self._cell)
            self._cell = None
        if tag == "li":
            self._result = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data
        if self._result is not None:
            self.results[self._result] += data


# A test-only harness: it frames the month page, waits for every photo to
# decode and writes what it found into its own DOM, which --dump-dom prints.
HARNESS = """<!DOCTYPE html><meta charset="utf-8"><body>
<ul id="results"></ul>
<script>
function report(name, value) {
  const li = document.createElement('li');
  li.dataset.check = name;
  li.textContent = String(value);
  document.getElementById('results').appendChild(li);
}
// Waits for an image's own load or error event rather than decode(), which a
// busy machine may not finish before the browser's time budget ends.
function loadedWell(img) {
  img.loading = 'eager';
  if (img.complete) return Promise.resolve(img.naturalWidth > 0 && img.naturalHeight > 0);
  return new Promise(done => {
    img.addEventListener('load', () => done(img.naturalWidth > 0 && img.naturalHeight > 0));
    img.addEventListener('error', () => done(false));
  });
}
// The frame is made here, after its listener, so its load cannot be missed.
const frame = document.createElement('iframe');
frame.style.width = '1200px';
frame.style.height = '4000px';
frame.addEventListener('load', async () => {
  const doc = frame.contentDocument;
  const images = Array.from(doc.querySelectorAll('img'));
  report('images', images.length);
  report('scripts', doc.scripts.length);
  report('handlers', doc.querySelectorAll('[onerror],[onload],[onclick]').length);
  report('names', Array.from(doc.querySelectorAll('tbody tr td:nth-child(4)'))
                      .map(td => td.textContent).join('\\n'));
  // The rows leave out their end tags: each must still be five cells, and
  // the style sheet alone gives each thumbnail its box.
  report('rows', Array.from(doc.querySelectorAll('tbody tr'))
                     .filter(tr => tr.cells.length === 5).length);
  report('boxes', images.filter(img => img.width === 60 && img.height === 80).length);
  const loaded = await Promise.all(images.map(loadedWell));
  report('loaded', loaded.filter(Boolean).length);
  report('done', 1);
});
frame.src = '%s';
document.body.appendChild(frame);
</script>"""


def main():
    convert, screenshot = sys.argv[1], sys.argv[2]
    browser = headless.find_chromium()
    if browser is None:
        print("chromium is not installed: skipped")
        return 77
    photo_count = sum(1 for record in RECORDS if record[3])
    photos = make_photos(browser, photo_count)
    if len(photos) != photo_count:
        sys.exit("expected %d photos, drew %d" % (photo_count, len(photos)))
    record = os.path.join(WORK, "TIME0001.TXT")
    with open(record, "wb") as out:
        out.write(record_file(photos))
    out_folder = os.path.join(WORK, "out")
    os.mkdir(out_folder)
    subprocess.run([convert, "--lang=en", "--yes", "--csv", "--html", record, out_folder],
                   check=True, capture_output=True)
    page = os.path.join(out_folder, "TIME0001", "201305", "201305.html")
    harness = os.path.join(WORK, "harness.html")
    with open(harness, "w", encoding="utf-8") as out:
        out.write(HARNESS % ("file://" + page))

    # A page that never finishes is a failure only when it never does: on a
    # loaded machine the browser's time budget can end before the photos load.
    for attempt in range(3):
        dom = chromium(browser, "--allow-file-access-from-files", "--virtual-time-budget=10000",
                       "--dump-dom", "file://" + harness)
        parsed = Cells()
        parsed.feed(dom)
        results = parsed.results
        if results.get("done") == "1":
            break
        print("the harness did not finish (attempt %d): %r" % (attempt + 1, results))
    failures = []
    if results.get("done") != "1":
        failures.append("the harness did not finish: %r" % results)
    else:
        if results["images"] != str(photo_count):
            failures.append("%s photos on the page, expected %d" % (results["images"], photo_count))
        if results["rows"] != str(len(RECORDS)):
            failures.append("%s rows of five cells, expected %d" % (results["rows"], len(RECORDS)))
        if results["boxes"] != results["images"]:
            failures.append("%s of %s photos shown 60 by 80" % (results["boxes"], results["images"]))
        if results["loaded"] != results["images"]:
            failures.append("only %s of %s photos loaded" % (results["loaded"], results["images"]))
        if results["scripts"] != "0" or results["handlers"] != "0":
            failures.append("the page carries script: %r" % results)
        names = results["names"].split("\n")
        expected = [record[2] for record in RECORDS]
        if names != expected:
            failures.append("names shown %r, expected %r" % (names, expected))

    # The month page alone, as a user opens it, for the README.
    chromium(browser, "--window-size=900,640", "--hide-scrollbars", "--virtual-time-budget=10000",
             "--screenshot=" + os.path.abspath(screenshot), "file://" + page)
    if not os.path.getsize(screenshot):
        failures.append("no screenshot")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="korvel-browser-") as WORK:
        sys.exit(main())
