"""Headless Chromium for the page tests: finding it and running it once."""

import os
import shutil
import subprocess
import sys


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def chromium(browser, work, *args, timeout=90):
    """Runs Chromium with a profile of its own in work; its standard output."""
    command = [browser, "--headless=new", "--no-sandbox", "--disable-gpu",
               "--no-first-run", "--no-default-browser-check", "--disable-extensions",
               "--user-data-dir=" + os.path.join(work, "profile"), *args]
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        # A script dialog (alert) on the page blocks headless Chromium.
        sys.exit("FAIL: chromium did not finish (did the page run a script?): " + command[-1])
    if run.returncode != 0:
        sys.exit("chromium failed: %s\n%s" % (" ".join(command), run.stderr))
    return run.stdout
