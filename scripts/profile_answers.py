"""Which profile a profile database gives each chip, and which chips two
databases answer differently: the list a maintainer reviews before a new
data/profiles.xml ships.

An answer is what detection does with the chip: the first profile whose
"Vendor" and "Model" list hold its ids, else the first whose "Search"
pattern is found in its lowered description (its name in pci.ids as lspci
writes it, as the renderer names it where Vulkan cannot be asked), else the fallback. The
patterns are compiled by Python's re here, which reads the ones this
project writes as Boost.Regex's Perl syntax does.
"""
import re
import xml.etree.ElementTree as ElementTree
from collections import defaultdict

FALLBACK = "the fallback"


class Database:
    """The matching keys of a database's profiles, in file order."""

    def __init__(self, text):
        # Element names that start with a digit ("16bit") are no XML; the
        # program's document takes them, and they hold no matching key.
        root = ElementTree.fromstring(re.sub(r"<(/?)(\d)", r"<\1_\2", text))
        profiles = root if root.tag == "Profiles" else root.find("Profiles")
        self.by_ids = {}
        self.patterns = []
        for profile in list(profiles) if profiles is not None else []:
            vendor = profile.findtext("Vendor")
            model = profile.findtext("Model")
            if vendor is not None and model is not None and re.fullmatch(r"\s*\d+\s*", vendor):
                for token in (t for t in model.split(",") if t):
                    if not re.fullmatch(r"\s*(0[xX])?[0-9A-Fa-f]*\s*", token):
                        break
                    digits = token.strip().lower().removeprefix("0x") or "0"
                    self.by_ids.setdefault((int(vendor), int(digits, 16)), profile.tag)
            search = profile.findtext("Search")
            if search:
                try:
                    self.patterns.append((profile.tag, re.compile(search.lower())))
                except re.error:
                    pass

    def answer(self, vendor, device, description):
        found = self.by_ids.get((vendor, device))
        if found:
            return found
        lowered = description.lower()
        return next((tag for tag, pattern in self.patterns if pattern.search(lowered)), FALLBACK)


def changes(old, new, chips):
    """{(old answer, new answer): [chip]} of the chips whose answer differs;
    each chip is (vendor, device, description, where it comes from)."""
    moved = defaultdict(list)
    for chip in chips:
        vendor, device, description, _source = chip
        before, after = old.answer(vendor, device, description), new.answer(vendor, device, description)
        if before != after:
            moved[(before, after)].append(chip)
    return moved


def report(moved, against):
    """The changes as lines a maintainer reads like a diff."""
    count = sum(len(chips) for chips in moved.values())
    if not count:
        return [f"nothing changes for players against {against}: every chip gets the profile it got"]
    lines = [f"{count} chip{' changes its' if count == 1 else 's change their'} answer against {against} "
             f"(old profile -> new):"]
    for (before, after), chips in sorted(moved.items(), key=lambda item: (-len(item[1]), item[0])):
        lines.append(f"  {before} -> {after}: {len(chips)} chip{'s' if len(chips) > 1 else ''}")
        for vendor, device, description, source in sorted(chips):
            lines.append(f"    {vendor:04x}:{device:04x}  {description}  ({source})")
    return lines
