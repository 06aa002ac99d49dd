#!/usr/bin/env python3
"""The installer's components page as a user reads it: every component a
user can see has a name short enough for the list with Windows' own fonts
(at most 16 characters in Japanese, 28 in English) and a description in
both languages, shown as the mouse passes over it; every page carries
Korvel's own branding text.

Usage: installer_texts_test.py packaging/windows
"""
import os
import re
import sys

LIMITS = {"ENGLISH": 28, "JAPANESE": 16}


def lang_strings(text):
    found = {}
    for name, lang, value in re.findall(r'^LangString (\w+) \$\{LANG_(\w+)\} "(.*)"$', text, re.M):
        found.setdefault(name, {})[lang] = value
    return found


def main():
    folder = sys.argv[1]
    script = open(os.path.join(folder, "korvel.nsi"), encoding="utf-8").read()
    strings = lang_strings(open(os.path.join(folder, "KorvelMessages.nsh"), encoding="utf-8").read())
    failures = []
    # Sections whose name begins with '-' are hidden.
    sections = re.findall(r'^Section (?:/o )?"\$\((\w+)\)" (\w+)$', script, re.M)
    if len(sections) < 3:
        failures.append("found %d visible components, expected Korvel, the shortcut and PATH" % len(sections))
    descriptions = dict(re.findall(r'MUI_DESCRIPTION_TEXT \$\{(\w+)\} "\$\((\w+)\)"', script))
    for name, section in sections:
        for lang, limit in LIMITS.items():
            value = strings.get(name, {}).get(lang)
            if value is None:
                failures.append("%s has no %s name" % (section, lang))
            elif len(value) > limit:
                failures.append("%s's %s name has %d characters, more than %d: %s"
                                % (section, lang, len(value), limit, value))
        description = descriptions.get(section)
        if description is None:
            failures.append("%s has no description" % section)
            continue
        for lang in LIMITS:
            if not strings.get(description, {}).get(lang, "").strip():
                failures.append("%s has no %s description" % (section, lang))
    if not re.search(r'^BrandingText "Korvel \$\{VERSION\}"$', script, re.M):
        failures.append("no BrandingText \"Korvel ${VERSION}\"")
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
