#!/usr/bin/env python3
"""Writes the shipped profile database data/profiles.xml from the drivers'
own tables of chips:

    scripts/fetch-tables.sh DIR     # Debian's newest packages of them
    scripts/make-profiles.py DIR > data/profiles.xml

generations.py reads the tables and places each chip in its generation;
GENERATIONS there gives each generation its profile. Below are the profiles
themselves: their tier and their "Search" pattern, which catches adapters
the tables do not know (newer ones, or a renderer that reports no PCI
identity). Patterns are written in lower case because the program
lower-cases both the pattern and the adapter's description before matching.
The same tables give the same file, byte for byte.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generations  # noqa: E402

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
# first, then each vendor's integrated graphics before its discrete cards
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
  Edit the script, not this file.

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
    """The devices of the virtual and Matrox adapters, by their pci.ids names."""
    members = {}
    for element, vendor, _tier, names, _search in VIRTUAL:
        members[element] = [device for device, name in sorted(pci.get(vendor, {}).items())
                            if re.search(names, name) and not VIRTUAL_NOT_DISPLAY.search(name)]
    return members


def generations_table():
    """GENERATIONS as the Markdown table docs/profiles-tool.md shows."""
    tier = {element: tier for element, _vendor, tier, *_ in FAMILIES}
    lines = ["| Generation | Since | Kind | Examples | Profile (tier) | Why |", "|---|---|---|---|---|---|"]
    for key, vendor, kind, years, examples, profile, why in generations.GENERATIONS:
        lines.append(f"| {vendor} {key} | {years} | {kind} | {examples} | `{profile}` ({tier[profile]}) | {why} |")
    return "\n".join(lines) + "\n"


def main():
    if sys.argv[1:] == ["--generations-table"]:
        sys.stdout.write(generations_table())
        return
    if len(sys.argv) != 2:
        sys.exit("usage: make-profiles.py TABLES  (a folder scripts/fetch-tables.sh filled)\n"
                 "       make-profiles.py --generations-table")
    tables = generations.Tables(sys.argv[1])
    members = virtual_members(generations.read_pci_ids(tables.pci_ids))
    vendor_of = {element: vendor for element, vendor, *_ in FAMILIES}
    for element, *_ in FAMILIES:
        members[element] = []
    for vendor, device, generation, _name in generations.classify(tables):
        element = generations.GENERATION_PROFILE[generation]
        assert vendor_of[element] == vendor, (generation, element)
        members[element].append(device)
    # The rule: a generation goes only to a profile of its own kind.
    for key, _vendor, kind, _years, _examples, profile, _why in generations.GENERATIONS:
        if generations.PROFILE_KIND[profile] != kind:
            sys.exit(f"{key} ({kind}) goes to {profile}, a profile for {generations.PROFILE_KIND[profile]} chips")
    for element in generations.PROFILE_KIND:
        assert element in vendor_of, element
    listed = [f"    {line}" for line in generations.versions(tables) if line]
    out = [HEADER.format(versions="\n".join(listed) or "    (versions unknown)")]
    for element, vendor, tier, _names, search in VIRTUAL:
        out += profile_xml(element, tier, search, vendor, members[element])
    for element, vendor, tier, search in FAMILIES:
        out += profile_xml(element, tier, search, vendor, sorted(set(members[element])))
    for element, tier, search in SEARCH_ONLY:
        out += profile_xml(element, tier, search)
    out.append("</Profiles>")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
