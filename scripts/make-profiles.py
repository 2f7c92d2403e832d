#!/usr/bin/env python3
"""Writes the shipped profile database data/profiles.xml from the drivers'
own tables of chips and the game's own tables beside them:

    scripts/fetch-tables.sh DIR     # Debian's newest packages of them
    scripts/make-profiles.py DIR -o data/profiles.xml

generations.py reads the drivers' tables and places each chip in its
generation; GENERATIONS there gives each generation its profile.
data/chips.txt places the chips those tables do not list yet, and
data/chips-left-out.txt names the chips no profile lists on purpose
(chip_tables.py). A chip of the tables that none of these places stops the
script with its name and what would place it. Below are the profiles
themselves: their tier and their "Search" pattern, which catches adapters
the tables do not know (newer ones, or a renderer that reports no PCI
identity). Patterns are written in lower case because the program
lower-cases both the pattern and the adapter's description before matching.
The same tables give the same file, byte for byte. Replacing a database,
the script lists on standard error every chip whose answer changes.
"""
import argparse
import hashlib
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chip_tables  # noqa: E402
import generations  # noqa: E402
import profile_answers  # noqa: E402
from placement import Placement  # noqa: E402

# Recommended settings per tier. Numbers: Resolution 0/1/2 = 800x600,
# 1024x768, 1280x1024; quality 0 = high. The minimal tier asks for 16-bit
# colour: software renderers, 2D virtual adapters and pre-2004 chips spend
# their scarce fill rate and memory bandwidth on every byte of a pixel.
# ("16bit" starts with a digit, which plain XML forbids; the engine's XML
# document accepts it.)
TIERS = {
    "minimal": dict(Resolution=0, _16bit=True, DetailedObjects=0, DODistance=10,
                    TextureQuality=1, TexAnisotropy=0, LightmapQuality=2,
                    TextureCompression=1, BumpMapping=0, WaterReflections=0, EyeCandy=0),
    "low": dict(Resolution=0, _16bit=False, DetailedObjects=1, DODistance=20,
                TextureQuality=1, TexAnisotropy=0, LightmapQuality=1,
                TextureCompression=1, BumpMapping=0, WaterReflections=0, EyeCandy=0),
    "medium": dict(Resolution=1, _16bit=False, DetailedObjects=1, DODistance=30,
                   TextureQuality=0, TexAnisotropy=2, LightmapQuality=1,
                   TextureCompression=1, BumpMapping=1, WaterReflections=0, EyeCandy=0),
    "high": dict(Resolution=2, _16bit=False, Antialiasing=1, DetailedObjects=1,
                 DODistance=40, TextureQuality=0, TexAnisotropy=8, LightmapQuality=0,
                 TextureCompression=1, BumpMapping=1, WaterReflections=1, EyeCandy=0),
    "ultra": dict(Resolution=2, _16bit=False, Antialiasing=2, DetailedObjects=1,
                  DODistance=50, TextureQuality=0, TexAnisotropy=16, LightmapQuality=0,
                  TextureCompression=1, BumpMapping=1, WaterReflections=1, EyeCandy=1),
}

# Video memory caps, largest first: every matching one applies and a later one
# overrides an earlier one, so the smallest matching cap has the last word.
# They only ever lower a tier's settings.
MEMORY_CAPS = [
    ("<1024", dict(Antialiasing=1, TexAnisotropy=4, EyeCandy=0)),
    ("<512", dict(Resolution=1, Antialiasing=0, TexAnisotropy=2, DODistance=30,
                  WaterReflections=0)),
    ("<128", dict(Resolution=0, DODistance=20, TextureQuality=1, LightmapQuality=2,
                  BumpMapping=0)),
    ("<32", dict(_16bit=True, DetailedObjects=0, DODistance=10)),
]

ORDER = ["Resolution", "_16bit", "VSync", "Antialiasing", "DetailedObjects", "DODistance",
         "TextureQuality", "TexAnisotropy", "LightmapQuality", "TextureCompression",
         "BumpMapping", "WaterReflections", "EyeCandy"]
WORSE_IS_HIGHER = {"TextureQuality", "LightmapQuality"}

# Profiles in the order the description pass tries them: virtual adapters
# (and the 2D adapters of servers) first, then each vendor's integrated graphics before its discrete cards
# (an integrated chip's name must never reach a discrete card's profile),
# each from the newest generation to the oldest. (element, vendor id, tier,
# search pattern). A vendor's profiles list the chips the drivers' tables
# place in the generations that GENERATIONS in generations.py gives them.
# Search patterns are written against the names the drivers give: Mesa's
# RADV ("AMD Radeon RX 9070 XT (RADV GFX1201)"), ANV ("Intel(R) Iris(R) Xe
# Graphics (ADL GT2)"), NVK ("... (NVK GA102)"), NVIDIA's own ("NVIDIA
# GeForce RTX 4090"), and pci.ids's, which the renderer gives when Vulkan
# cannot be asked ("NVIDIA Corporation GB202 [GeForce RTX 5090]").
VIRTUAL = [
    ("VMwareSVGA", 0x15AD, "low", r"SVGA", r"vmware|svga3d"),
    ("VirtioGPU", 0x1AF4, "low", r"GPU", r"virtio|virgl"),
    ("QemuQXL", 0x1B36, "minimal", r"QXL", r"\bqxl\b"),
    ("HyperVVideo", 0x1414, "minimal", r"Hyper-V virtual VGA|Basic Render", r"hyper-v|microsoft basic"),
    ("MatroxG200", 0x102B, "minimal", r"MGA|G[124]00|G[45]50|Millennium|Mystique|Parhelia|Matrox",
     r"matrox|\bmga\b|\bg200"),
    # A server's console and VirtualBox's own adapter draw in 2D only: the
    # game renders in software beside them.
    ("AspeedGraphics", 0x1A03, "minimal", r"Graphics", r"aspeed|\bast2\d00\b"),
    ("VirtualBoxVga", 0x80EE, "minimal", r"Graphics Adapter", r"virtualbox"),
]
VIRTUAL_NOT_DISPLAY = re.compile(r"audio|usb|bridge|serial|ethernet|network|storage|scsi|balloon|"
                                 r"console|input|memory|socket|crypto|rng|\bfs\b|iommu|pvpanic|"
                                 r"expander|root port|host|switch|sound|\bvmci\b|nvme|sata|ide", re.I)

FAMILIES = [
    ("NvidiaIgp", 0x10DE, "low",
     r"\b(c[5-7]\d\w*|mcp7a|mcp89) \[|\bion\b|nforce|geforce (6100|6150\w*|7025|7050 pv|7150m?|8200m?|9300m|9400m)\b"),
    ("NvidiaModern", 0x10DE, "ultra",
     r"\b(gp10\d|gv100|tu1\d\d|ga10\d|ad10\d|gb20\d)|geforce (rtx|gtx 1[06]\d\d|mx(15|23|25|33|35|45|55|57)0)|"
     r"quadro (rtx|p\d|gp1|gv1|t\d)|titan (x \(pascal\)|xp|v|rtx)\b|nvidia rtx|\brtx (a|pro )?\d{3,4}|"
     r"nvidia [ahlt]\d+\b"),
    ("NvidiaKeplerMaxwell", 0x10DE, "high",
     r"\b(gk|gm)[12]\d\d|geforce (gtx |gt |)(6|7|9)\d0(m|mx| ti)?\b|geforce (8|9)\d0mx?\b|gtx titan|"
     r"geforce mx1[13]0|quadro [km]\d"),
    ("NvidiaFermi", 0x10DE, "medium", r"\bgf1\d\d|geforce (gtx |gts |gt |)[45]\d\dm?\b"),
    ("NvidiaTesla", 0x10DE, "low",
     r"\b(g[789]\d|gt2\d\d|nv4\d)\w* \[|geforce (8|9)\d\d\d|geforce (gtx|gts|gt|g) ?[23]\d\d\b|"
     r"geforce [67]\d\d\d"),
    ("NvidiaLegacy", 0x10DE, "minimal", r"riva|\btnt|geforce ?(2|3|4|fx|256)\b|\bnv[0-3][0-9a-f]?\b"),
    ("AmdApu", 0x1002, "high",
     r"\(radv (raven2?|renoir|vangogh|rembrandt|raphael_mendocino|gfx103[67]|gfx1103\w*|gfx115\d)\)|"
     r"\b(raven|picasso|dali|pollock|renoir|lucienne|cezanne|barcelo|van ?gogh|rembrandt|raphael|"
     r"mendocino|phoenix\d?|hawk ?point\d?|strix|krackan\d?|granite ridge)\b|"
     r"radeon (\d{3}m|\d{4}s|(rx )?vega \d+) graphics|custom gpu 0405"),
    ("AmdGcnApu", 0x1002, "medium",
     r"\(radv (kaveri|kabini|mullins|carrizo|stoney)\)|"
     r"\b(kaveri|kabini|mullins|carrizo|stoney|temash|beema|godavari|kalindi|wani)\b|radeon r[2-7] graphics"),
    ("AmdTeraScaleApu", 0x1002, "low",
     r"\b(sumo|wrestler|aruba|trinity|richland|devastator|scrapper|winterpark|beavercreek|llano)\b|"
     r"radeon hd (6[3-6]\d0d|6[23][0-9]0|7[4-6]\d0[dg]|8[3-6]\d0[dg]|7340)\b"),
    ("AmdIgp", 0x1002, "minimal",
     r"\b(rs[1-8]\d\d|rc410)\w*\b|radeon (xpress|igp)|radeon (x12[05]0|x1270|2100)\b|"
     r"radeon hd (3[0-3]00|42[0-9]0)\b"),
    ("AmdModern", 0x1002, "ultra",
     r"\(radv (polaris\d+|vegam|vega1[02]|vega20|navi\d+|gfx110[0-2]|gfx12\d\d)\)|\bnavi ?[1-4]\d\b|"
     r"\bpolaris ?\d+|\b(ellesmere|baffin|lexa)\b|\bvega ?(10|12|20|56|64)\b|"
     r"radeon (rx ?[4-9]\d\d\d?|vii|pro w[5-9]\d{3}|pro wx|ai pro)"),
    ("AmdGcn", 0x1002, "high",
     r"\(radv (tahiti|pitcairn|verde|oland|hainan|bonaire|hawaii|tonga|iceland|fiji)\)|"
     r"\b(tahiti|pitcairn|cape verde|oland|hainan|bonaire|hawaii|tonga|iceland|topaz|fiji|curacao|tobago|"
     r"grenada|antigua|amethyst)\b|radeon hd ?(7[7-9]\d\d|8[5-9]\d\d)|radeon r[79] m?[23]\d\d|"
     r"radeon r9 (fury|nano)|firepro w\d{4}"),
    ("AmdTeraScale", 0x1002, "medium",
     r"\b(evergreen|cedar|redwood|juniper|cypress|hemlock|barts|turks|caicos|cayman|antilles|madison|"
     r"broadway|manhattan|whistler|blackcomb|seymour|thames|lombok|robson)\b|radeon hd ?([56]\d\d\d|7[0-6]\d\d)\b"),
    ("AmdR600", 0x1002, "low", r"radeon hd ?[234]\d\d\d|\b(r600|rv6[1-7]\d|rv7[1-9]\d)\b"),
    ("AmdLegacy", 0x1002, "minimal",
     r"radeon (x\d{3,4}|[789]\d\d\d\b|ve\b)|\brage\b|mach64|firegl|\b(r[1-5]\d\d|rv[1-5]\d\d)\b"),
    ("IntelArc", 0x8086, "ultra",
     r"\((dg2|bmg)[^)]*\)|\b(dg2|battlemage|alchemist)\b|\barc(\(tm\))? (pro )?[ab]\d{2,3}m?\b"),
    ("IntelXeDiscrete", 0x8086, "high", r"\(dg1\)|\bdg1\b|iris(\(r\))? xe max"),
    ("IntelXe", 0x8086, "high",
     r"\((tgl|rkl|adl|rpl|twl|mtl|arl|lnl|ptl|wcl|nvl)\b[^)]*\)|"
     r"\b(tiger|rocket|alder|raptor|twin|meteor|arrow|lunar|panther|wildcat|nova) ?lake|"
     r"iris(\(r\))? xe graphics|uhd graphics 7\d\d|\barc(\(tm\))? (graphics|1[34]0v)"),
    ("IntelUhd", 0x8086, "medium",
     r"\((bdw|chv|bsw|skl|bxt|apl|glk|kbl|aml|cfl|whl|cml|cnl|icl|ehl|jsl)\b[^)]*\)|"
     r"\b(broadwell|cherry ?trail|braswell|skylake|apollo ?lake|gemini ?lake|kaby ?lake|amber ?lake|"
     r"coffee ?lake|whiskey ?lake|comet ?lake|cannon ?lake|ice ?lake|elkhart ?lake|jasper ?lake)|"
     r"uhd graphics|hd graphics (5[3-6]00|6000|p?5\d\d|p?6\d\d)\b|iris(\(r\))? plus|"
     r"iris(\(r\))? (pro )?graphics (p?[56]\d\d|6[1-3]00)\b"),
    ("IntelHd", 0x8086, "low",
     r"\((snb|ivb|hsw|byt|vlv)\b[^)]*\)|\b(sandy ?bridge|ivy ?bridge|haswell|bay ?trail|valleyview|"
     r"crystal ?well)\b|hd graphics|iris(\(r\))? (pro )?graphics 5[12]00|"
     r"(2nd generation|3rd gen|4th gen) core|xeon e3-1200 v[23]"),
    ("IntelGma", 0x8086, "minimal",
     r"\bgma\b|integrated graphics controller|\bi9[14]5|\bi965|\bg[34]\d\b|\b(ilk|ironlake|pineview)\b|"
     r"4 series chipset|express chipset|\b8[2-6]\d\w*g\b"),
]

# Description patterns with no device list: software renderers first, since
# they stand in for whatever adapter there is; then each vendor's unknown
# (most likely newer) adapters.
SEARCH_ONLY = [
    ("SoftwareRenderer", "minimal",
     r"llvmpipe|lavapipe|softpipe|swiftshader|software rasterizer|microsoft basic render"),
    ("NvidiaOther", "high", r"nvidia|geforce|quadro|nouveau"),
    ("AmdOther", "high", r"\bamd\b|radeon|\bati\b"),
    ("IntelOther", "medium", r"intel"),
]


def settings_xml(values, indent):
    lines = []
    for name in ORDER:
        if name not in values:
            continue
        value = values[name]
        if name == "_16bit":
            if value:
                lines.append(f"{indent}<16bit/>")
        else:
            lines.append(f"{indent}<{name}>{int(value)}</{name}>")
    return lines


def capped(values, cap):
    """The elements of `cap` that lower `values`."""
    lower = {}
    for name, limit in cap.items():
        current = values.get(name, 0)
        if name == "_16bit":
            if limit and not current:
                lower[name] = True
        elif name in WORSE_IS_HIGHER:
            if limit > current:
                lower[name] = limit
        elif limit < current:
            lower[name] = limit
    return lower


def profile_xml(element, tier, search, vendor=None, devices=()):
    values = TIERS[tier]
    out = [f"  <{element}>  <!-- {tier} -->"]
    if vendor is not None:
        out.append(f"    <Vendor>{vendor}</Vendor>")
        ids = [f"{d:04x}" for d in devices]
        rows = [",".join(ids[i:i + 12]) for i in range(0, len(ids), 12)]
        out.append("    <Model>" + ",\n           ".join(rows) + "</Model>")
    out.append(f"    <Search>{search.replace('&', '&amp;').replace('<', '&lt;')}</Search>")
    out += settings_xml(values, "    ")
    for size, cap in MEMORY_CAPS:
        lower = capped(values, cap)
        if lower:
            out.append(f'    <Memory size="{size.replace("<", "&lt;")}">')
            out += settings_xml(lower, "      ")
            out.append("    </Memory>")
    out.append(f"  </{element}>")
    return out


HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<!--
  Recommended video settings per graphics adapter. Generated by
  scripts/make-profiles.py from the drivers' own tables of chips, as Debian
  ships them:
{versions}
  and from the game's own tables beside them:
{own}
  Edit the script or those tables, not this file.

  An adapter is matched first by its PCI vendor id ("Vendor", decimal) and
  device id (one of "Model", hexadecimal); only when no profile knows it that
  way are the "Search" patterns tried, in file order, on its description
  (both lower-cased). No match at all gives the built-in fallback settings.
  Each graphics generation has one profile (docs/profiles-tool.md lists
  them); a processor's or chipset's graphics never shares a profile with
  discrete cards.

  Tiers:
    minimal  software renderers, virtual and pre-2004 adapters, old chipset
             graphics: 800x600 at 16-bit colour, low textures and lighting,
             no detailed objects, no extras
    low      DirectX 9/10 era adapters and basic virtual GPUs: 800x600,
             low textures, no bump mapping or water reflections
    medium   2010-2014 discrete and 2014-2019 integrated adapters: 1024x768,
             bump mapping, 2x anisotropic filtering
    high     2012-2016 discrete adapters and integrated ones since 2018:
             1280x1024, antialiasing level 1, 8x anisotropy, water reflections
    ultra    discrete adapters since 2016: everything at its best

  Video memory is in MiB, the unit the renderer reports. "Memory" elements
  lower a tier for adapters with little of it: '<N' applies up to N plus a
  tenth; when several apply, the later (smaller) one has the last word.
  Below 32 MiB every tier draws 16-bit colour.
-->
<Profiles>"""


def virtual_members(pci):
    """(element, vendor, devices) of the virtual and 2D adapters, by their
    pci.ids names."""
    return [(element, vendor, [device for device, name in sorted(pci.get(vendor, {}).items())
                               if re.search(names, name) and not VIRTUAL_NOT_DISPLAY.search(name)])
            for element, vendor, _tier, names, _search in VIRTUAL]


def generations_table():
    """GENERATIONS as the Markdown table docs/profiles-tool.md shows."""
    tier = {element: tier for element, _vendor, tier, *_ in FAMILIES}
    lines = ["| Generation | Since | Kind | Examples | Profile (tier) | Why |", "|---|---|---|---|---|---|"]
    for key, vendor, kind, years, examples, profile, why in generations.GENERATIONS:
        lines.append(f"| {vendor} {key} | {years} | {kind} | {examples} | `{profile}` ({tier[profile]}) | {why} |")
    return "\n".join(lines) + "\n"


def literal(name):
    """A name as a pattern that finds exactly it, in the lowered text."""
    return re.sub(r"([\\^$.|?*+()\[\]{}])", r"\\\1", name.lower())


def searches(placement):
    """[(element, vendor, tier, search)] of every profile in file order; a
    row's name is added to its profile's pattern where the pattern does not
    find it yet, so that a chip the drivers' tables do not know reaches its
    profile by name too."""
    added = {}
    for row, profile in placement.row_profile.items():
        added.setdefault(profile, []).append(row.name)
    profiles = [(e, v, t, s) for e, v, t, _names, s in VIRTUAL] + FAMILIES
    profiles += [(e, None, t, s) for e, t, s in SEARCH_ONLY]
    out = []
    for element, vendor, tier, search in profiles:
        for name in added.get(element, []):
            if not re.search(search, name.lower()):
                search += "|" + literal(name)
        out.append((element, vendor, tier, search))
    return out


def name_errors(placement, profiles, chips_path):
    """Rows whose name alone reaches another profile first."""
    errors = []
    for row, profile in placement.row_profile.items():
        first = next(e for e, _v, _t, search in profiles + [("the fallback", None, None, "")]
                     if re.search(search, row.name.lower()))
        if first != profile:
            errors.append(f'{chip_tables.shown(chips_path)}:{row.line}: by its name alone, "{row.name}" '
                          f"reaches {first}, whose pattern comes before {profile}'s: give the name its driver "
                          f"gives it, or widen {profile}'s pattern in scripts/make-profiles.py")
    return errors


def sources(tables, chips_path, chips, left_out_path, left_out):
    """The header's lines that say what the database is made of."""
    digest = hashlib.sha256()
    for path in tables.files():
        digest.update(path.encode() + b"\0")
        with open(os.path.join(tables.root, path), "rb") as f:
            digest.update(f.read())
    versions = [f"    {line}" for line in generations.versions(tables) if line] or ["    (versions unknown)"]
    versions.append(f"    (their files' sha256 {digest.hexdigest()[:16]})")
    own = [f"    {chip_tables.shown(chips_path)} sha256 {chip_tables.digest(chips_path)} ({len(chips)} chips)",
           f"    {chip_tables.shown(left_out_path)} sha256 {chip_tables.digest(left_out_path)} "
           f"({len(left_out)} rows)"]
    return "\n".join(versions), "\n".join(own)


def database(tables, placement, profiles, chips_path, chips, left_out_path, left_out):
    versions, own = sources(tables, chips_path, chips, left_out_path, left_out)
    out = [HEADER.format(versions=versions, own=own)]
    for element, vendor, tier, search in profiles:
        if vendor is None:
            out += profile_xml(element, tier, search)
        else:
            out += profile_xml(element, tier, search, vendor, placement.members(element))
    out.append("</Profiles>")
    return "\n".join(out) + "\n"


def answered_chips(tables, chips, virtual, rows, listed):
    """(vendor, device, description, source) of every chip whose answer the
    change list compares: the tables' display chips, the virtual adapters,
    the rows of data/chips.txt and every chip the old database listed, each
    described as lspci names it, as the renderer does."""
    vendor_names, pci = generations.read_pci(tables.pci_ids)

    def lspci_name(vendor, device):
        name = pci.get(vendor, {}).get(device)
        vendor_name = vendor_names.get(vendor, f"Vendor {vendor:04x}")
        return f"{vendor_name} {name}" if name else f"{vendor_name} Device {device:04x}"

    seen = {}
    for chip in chips:
        seen[(chip.vendor, chip.device)] = (lspci_name(chip.vendor, chip.device), chip.source)
    for _element, vendor, devices in virtual:
        for device in devices:
            seen.setdefault((vendor, device), (lspci_name(vendor, device), "pci.ids"))
    for vendor, device in listed:
        seen.setdefault((vendor, device), (lspci_name(vendor, device), "the old database"))
    for row in rows:
        key = (row.vendor, row.device)
        seen[key] = (seen[key][0] if key in seen else row.name, f"{chip_tables.shown(row.path)}:{row.line}")
    return [(vendor, device, description, source) for (vendor, device), (description, source) in seen.items()]


def arguments():
    parser = argparse.ArgumentParser(
        prog="make-profiles.py",
        description="Makes the profile database from the drivers' tables of chips (a folder "
                    "scripts/fetch-tables.sh filled) and the game's own tables beside them. Every chip "
                    "of the tables lands in a profile, or in the left-out table with its reason, or "
                    "the script names it and fails. Replacing a database, it lists every chip whose "
                    "answer changes (old profile -> new) on standard error.",
        epilog="The shipped database: scripts/make-profiles.py /var/cache/config-profiles/tables "
               "-o data/profiles.xml (the tables' folder CMake's CONFIG_PROFILE_TABLES names).")
    parser.add_argument("tables", nargs="?", metavar="TABLES", help="the drivers' tables (scripts/fetch-tables.sh DIR)")
    parser.add_argument("-o", "--output", metavar="FILE",
                        help="write the database to FILE (only once it is made; the database FILE held "
                             "before is what the change list compares against); default: standard output")
    parser.add_argument("--against", metavar="FILE",
                        help="list the chips whose answer differs from FILE's (such as the committed "
                             "database: git show HEAD:data/profiles.xml > old.xml)")
    parser.add_argument("--chips", metavar="FILE", default=chip_tables.CHIPS,
                        help="the game's table of chips ahead of the drivers' tables (default: data/chips.txt)")
    parser.add_argument("--left-out", metavar="FILE", default=chip_tables.LEFT_OUT,
                        help="the table of chips no profile lists, with the reasons "
                             "(default: data/chips-left-out.txt)")
    parser.add_argument("--generations-table", action="store_true",
                        help="print the generations and their profiles as the Markdown table "
                             "docs/profiles-tool.md shows, and nothing else")
    options = parser.parse_args()
    if not options.generations_table and not options.tables:
        parser.error("the tables' folder is missing")
    return options


def say(lines):
    for line in lines:
        print(f"make-profiles.py: {line}" if not line.startswith(" ") else line, file=sys.stderr)


def write(path, text):
    """Replaces the file only with the whole database."""
    folder = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile("w", dir=folder, prefix=".profiles-", delete=False, encoding="utf-8") as f:
        try:
            f.write(text)
            f.flush()
            os.fchmod(f.fileno(), 0o644)
            os.replace(f.name, path)
        except BaseException:
            os.unlink(f.name)
            raise


def main():
    options = arguments()
    if options.generations_table:
        sys.stdout.write(generations_table())
        return
    if not os.path.isdir(options.tables):
        sys.exit(f"make-profiles.py: {options.tables}: no such folder (scripts/fetch-tables.sh {options.tables} "
                 f"fills one)")
    # The rule: a generation goes only to a profile of its own kind.
    for key, _vendor, kind, _years, _examples, profile, _why in generations.GENERATIONS:
        if generations.PROFILE_KIND[profile] != kind:
            sys.exit(f"{key} ({kind}) goes to {profile}, a profile for {generations.PROFILE_KIND[profile]} chips")
    vendor_of = {element: vendor for element, vendor, *_ in VIRTUAL + FAMILIES}
    for element in generations.PROFILE_KIND:
        assert element in vendor_of, element
    try:
        rows = chip_tables.read_chips(options.chips)
        left_out = chip_tables.read_left_out(options.left_out)
    except (OSError, chip_tables.TableError) as error:
        sys.exit(f"make-profiles.py: {error}")
    tables = generations.Tables(options.tables)
    chips = generations.classify(tables)
    virtual = virtual_members(generations.read_pci_ids(tables.pci_ids))
    placement = Placement(chips, virtual, rows, left_out, vendor_of, options.chips, options.left_out)
    profiles = searches(placement)
    errors = placement.errors + name_errors(placement, profiles, options.chips)
    say(placement.notes)
    if errors:
        say(errors + ["no database written"])
        sys.exit(1)
    text = database(tables, placement, profiles, options.chips, rows, options.left_out, left_out)
    against = options.against or (options.output if options.output and os.path.isfile(options.output) else None)
    if against:
        try:
            with open(against, encoding="utf-8") as f:
                old = profile_answers.Database(f.read())
        except (OSError, ValueError, SyntaxError) as error:
            sys.exit(f"make-profiles.py: {against}: cannot be compared: {error}")
        new = profile_answers.Database(text)
        moved = profile_answers.changes(old, new, answered_chips(tables, chips, virtual, rows, old.by_ids))
        say(profile_answers.report(moved, against))
    if options.output:
        try:
            write(options.output, text)
        except OSError as error:
            sys.exit(f"make-profiles.py: {options.output}: not written: {error}")
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
