#!/usr/bin/python3
"""A busy month printed: headless Chromium prints the month page of 1,600
records, a photo on every fifth, to PDF on A4. It must take at most 40
pages, carry every photo and name the month and page number at the top of
every page (pdfinfo, pdfimages and pdftotext from poppler-utils).

Usage: print_test.py KORVEL_CONVERT OUTPUT.pdf
Exit status 77 (skipped) when Chromium or poppler-utils is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import headless

RECORDS = 1600
PHOTO_EVERY = 5
MOST_PAGES = 40
COLOURS = ["#c0504d", "#4f81bd", "#9bbb59", "#8064a2", "#f79646", "#4bacc6"]
NAMES = ["佐藤 花子", "Tanaka, Ken", "鈴木 一郎", "Maria Garcia-Lopez", "高橋 美咲"]


def chromium(browser, work, *args):
    return headless.chromium(browser, work, *args, timeout=300)


def make_photos(browser, work):
    """Draws a face in each colour and reads them back as JPEG (Base64)."""
    page = os.path.join(work, "faces.html")
    with open(page, "w", encoding="utf-8") as out:
        out.write("""<!DOCTYPE html><meta charset="utf-8"><body><pre id="out"></pre><script>
const lines = [];
for (const colour of %s) {
  const canvas = document.createElement('canvas');
  canvas.width = 240; canvas.height = 320;
  const g = canvas.getContext('2d');
  g.fillStyle = '#e8e8e8'; g.fillRect(0, 0, 240, 320);
  g.fillStyle = colour; g.beginPath(); g.ellipse(120, 130, 70, 90, 0, 0, 2 * Math.PI); g.fill();
  lines.push(canvas.toDataURL('image/jpeg', 0.8).split(',')[1]);
}
document.getElementById('out').textContent = lines.join('\\n');
</script>""" % str(COLOURS))
    dom = chromium(browser, work, "--dump-dom", "file://" + page)
    found = re.search(r'<pre id="out">([^<]*)</pre>', dom)
    if not found:
        sys.exit("no photos drawn")
    return found.group(1).split()


def record_file(photos):
    body = b""
    for i in range(RECORDS):
        # Newest first, about fifty a day over the 31 days of May.
        seconds = (RECORDS - 1 - i) * (31 * 86400 // RECORDS)
        day, rest = divmod(seconds, 86400)
        time = "2013-05-%02d %02d:%02d:%02d" % (31 - day, 23 - rest // 3600,
                                                59 - rest % 3600 // 60, 59 - rest % 60)
        name = NAMES[i % len(NAMES)]
        body += ('time="%s" id="%08d" name="' % (time, 1000 + i % 97)).encode("ascii")
        body += name.encode("cp932") + b'" status="0"\r\n'
        if i % PHOTO_EVERY == 0:
            text = photos[i // PHOTO_EVERY % len(photos)] + '"'
            body += b'photo="'
            for pos in range(0, len(text), 76):
                body += text[pos:pos + 76].encode("ascii") + b"\r\n"
    return ('Return(result="success" total="%d"\r\n' % RECORDS).encode("ascii") + body + b")"


def main(work):
    convert, pdf = sys.argv[1], os.path.abspath(sys.argv[2])
    browser = headless.find_chromium()
    if browser is None or not all(shutil.which(tool) for tool in ("pdfinfo", "pdfimages", "pdftotext")):
        print("chromium or poppler-utils is not installed: skipped")
        return 77
    record = os.path.join(work, "TIME0001.TXT")
    with open(record, "wb") as out:
        out.write(record_file(make_photos(browser, work)))
    out_folder = os.path.join(work, "out")
    os.mkdir(out_folder)
    subprocess.run([convert, "--lang=en", "--yes", "--html", record, out_folder], check=True,
                   capture_output=True)
    page = os.path.join(out_folder, "TIME0001", "201305", "201305.html")
    chromium(browser, work, "--allow-file-access-from-files", "--virtual-time-budget=20000",
             "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + page)

    failures = []
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    if pages > MOST_PAGES:
        failures.append("%d pages, at most %d expected" % (pages, MOST_PAGES))
    # A4 is 595 x 842 points.
    if not size or abs(float(size.group(1)) - 595) > 2 or abs(float(size.group(2)) - 842) > 2:
        failures.append("not A4: %s" % (size.group(0) if size else info))
    listing = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True,
                             check=True).stdout.splitlines()[2:]
    photos = RECORDS // PHOTO_EVERY
    if len(listing) < photos:
        failures.append("%d images printed, %d photos on the page" % (len(listing), photos))
    # Every page's top names the month and numbers the page.
    for number in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), pdf, "-"],
                              capture_output=True, text=True, check=True).stdout
        if "Access records 2013-05" not in text or "%d / %d" % (number, pages) not in text:
            failures.append("page %d: no heading with the month and page number: %r"
                            % (number, text[:120]))
            break
    print("%d records printed on %d A4 pages with %d images" % (RECORDS, pages, len(listing)))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    with tempfile.TemporaryDirectory(prefix="korvel-print-") as WORK:
        sys.exit(main(WORK))
