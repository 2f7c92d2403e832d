#!/usr/bin/env python3
"""Writes the shipped profile database data/profiles.xml.

The device-id lists come from the PCI id database (Debian's pci.ids package),
so a newer pci.ids gives newer lists:

    scripts/make-profiles.py [/usr/share/misc/pci.ids] > data/profiles.xml

Each family below sorts a vendor's devices by their pci.ids names into a
performance tier; a family's "Search" pattern catches adapters the lists do
not know (newer ones, or a renderer that reports no PCI identity). Patterns
are written in lower case because the program lower-cases both the pattern
and the adapter's description before matching.
"""
import re
import sys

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

# Names of devices that are no display adapter although a family pattern
# would take them (audio functions of graphics cards, bridges, ...).
NOT_DISPLAY = re.compile(
    r"audio|usb|smbus|sata|ethernet|network|wireless|bridge|root port|root complex|"
    r"dram|memory controller|thermal|serial|i2c|spi\b|uart|lpc|iommu|crypto|"
    r"\bpsp\b|nvme|storage|raid|\bipu\b|camera|sensor|thunderbolt|management|"
    r"\bgna\b|host controller|frame grabber|framegrabber|encoding engine|com port|"
    r"switch|graphics port",
    re.I)

# (element name, vendor id, tier, pci.ids name pattern, search pattern), in
# the order the description pass tries them: software and virtual adapters
# first, then each vendor from its newest families to its oldest.
FAMILIES = [
    ("VMwareSVGA", 0x15AD, "low", r"SVGA", r"vmware|svga3d"),
    ("VirtioGPU", 0x1AF4, "low", r"GPU", r"virtio|virgl"),
    ("QemuQXL", 0x1B36, "minimal", r"QXL", r"\bqxl\b"),
    ("HyperVVideo", 0x1414, "minimal", r"Hyper-V virtual VGA|Basic Render",
     r"hyper-v|microsoft basic"),
    ("MatroxG200", 0x102B, "minimal", r"MGA|G[124]00|G[45]50|Millennium|Mystique|Parhelia|Matrox",
     r"matrox|\bmga\b|\bg200"),
    ("NvidiaModern", 0x10DE, "ultra",
     r"^(GP1|GV1|TU1|GA1|AD1|GH1|GB\d)|\bRTX\b|GTX 1[06]\d\d|TITAN (X|V|RTX)",
     r"geforce (rtx|gtx 1[06]\d\d)|quadro (rtx|p\d|gp)|titan (xp?|v|rtx)|nvidia rtx|"
     r"\brtx a?\d{4}|nvidia [ahl]\d+"),
    ("NvidiaKeplerMaxwell", 0x10DE, "high", r"^(GK|GM)\d",
     r"geforce (gtx |gt |)(6|7|9)\d\d\b|quadro [km]\d|\bnv(e|1)[0-9a-f]\b"),
    ("NvidiaFermi", 0x10DE, "medium", r"^GF\d", r"geforce (gtx |gts |gt |)[45]\d\d\b|\bnvc[0-9a-f]\b"),
    ("NvidiaTesla", 0x10DE, "low", r"^(G7\d|G8\d|G9\d|GT2\d\d|C[5-7]\d|MCP\d|ION|NV4\d)",
     r"geforce (8|9)\d\d\d|geforce (gtx|gts|gt|g) ?[23]\d\d\b|geforce [67]\d\d\d|\bnv[4-9a][0-9a-f]\b"),
    ("NvidiaLegacy", 0x10DE, "minimal", r"^NV[0-3]\w*|NV1A|GeForce2|Riva|Vanta|TNT",
     r"riva|\btnt|geforce ?(2|3|4|fx|256)\b|\bnv[0-3][0-9a-f]\b"),
    ("AmdModern", 0x1002, "ultra",
     r"Navi|Vega 1\d|Vega 20|Polaris|Ellesmere|Baffin|Lexa|Radeon RX [4-7]\d\d|Radeon VII|"
     r"Radeon Pro (W|WX|V)|Instinct",
     r"radeon (rx ?[4-7]\d\d\d?|vii|pro w)|\bnavi|\bvega ?(56|64|10|20)|polaris|gfx1[01]\d\d"),
    ("AmdApu", 0x1002, "high",
     r"Renoir|Cezanne|Lucienne|Picasso|Raven|Rembrandt|Phoenix|Van Gogh|Mendocino|Barcelo|"
     r"Dali|Pollock|Hawk Point|Strix|Raphael|Granite Ridge",
     r"radeon (vega \d|graphics|\d{3}m)|renoir|cezanne|rembrandt|raven|picasso|phoenix|van ?gogh"),
    ("AmdGcn", 0x1002, "high",
     r"Tahiti|Pitcairn|Cape Verde|Oland|Hainan|Bonaire|Hawaii|Tonga|Fiji|Iceland|Topaz|"
     r"Curacao|Kaveri|Kabini|Mullins|Carrizo|Stoney|Beema|Temash|Godavari|Spectre|Spooky|"
     r"Kalindi|Tobago|Mars|Opal|Sun |Saturn|Jet |Exo|Banks|Litho|Venus|Neptune|Trinidad|"
     r"Strato|Emerald|Amethyst|Antigua|Grenada|Wimbledon|Heathrow|Chelsea|Malta|Kryptos|Wani|"
     r"Radeon R[579] ",
     r"radeon (hd ?[78]\d\d\d|r[579] )|firepro w|\b(gcn|tahiti|pitcairn|hawaii|tonga|fiji)\b"),
    ("AmdTeraScale", 0x1002, "medium",
     r"Cedar|Redwood|Juniper|Cypress|Hemlock|Caicos|Turks|Barts|Cayman|Antilles|Seymour|"
     r"Whistler|Blackcomb|Park|Madison|Broadway|Manhattan|Robson|Thames|Lombok|Capilano|"
     r"Sumo|Wrestler|WinterPark|BeaverCreek|Trinity|Richland|Devastator|Scrapper|Palm|"
     r"Onega|Lexington|Granville|Pinewood",
     r"radeon hd ?[56]\d\d\d|\b(evergreen|cayman|barts|turks|caicos|cedar|redwood|juniper)\b"),
    ("AmdR600", 0x1002, "low", r"^(R6\d\d|RV6\d\d|RV7\d\d|RS7\d\d|RS8\d\d|M7\d|M8\d|M9\d)|Radeon HD [234]\d\d\d",
     r"radeon hd ?[234]\d\d\d|\b(r6\d\d|rv[67]\d\d)\b"),
    ("AmdLegacy", 0x1002, "minimal",
     r"^(R[1-5]\d\d|RV[1-5]\d\d|RS[1-6]\d\d|RC4\d\d|M[1-6]\d?\b)|Rage|Mach|Radeon [789]\d\d\d|"
     r"Radeon X\d|Radeon (VE|IGP)|FireGL|Radeon Xpress|Graphics Ultra",
     r"radeon (x\d{3,4}|[789]\d\d\d\b|ve|igp|xpress)|\brage\b|mach64|firegl"),
    ("IntelArc", 0x8086, "ultra", r"\bArc\b|DG2|Battlemage|Alchemist", r"intel.*\barc\b|\bdg2\b"),
    ("IntelXe", 0x8086, "high", r"Iris|Xe Graphics|DG1",
     r"\biris|xe graphics|\b(tgl|adl|rpl|mtl|dg1)\b"),
    ("IntelUhd", 0x8086, "medium", r"UHD Graphics|HD Graphics (P?\d{3}\b|5\d00|6\d00)|(Broadwell|Skylake|Kaby ?Lake|"
     r"Coffee ?Lake|Comet ?Lake|Whiskey ?Lake|Gemini ?Lake|Apollo ?Lake|Elkhart|Jasper).*Graphics",
     r"uhd graphics|hd graphics (p?\d{3}\b|5\d00|6\d00)|\b(skl|kbl|cfl|cml|whl|glk|apl|bdw|ehl|jsl)\b"),
    ("IntelHd", 0x8086, "low", r"HD Graphics|Haswell.*Graphics|Ivy Bridge.*Graphics|Sandy Bridge.*Graphics|"
     r"Valleyview|Bay Trail.*Graphics|Cherry.*Graphics|Braswell|"
     r"(2nd Generation|3rd Gen|4th Gen|Xeon E3).*Graphics",
     r"hd graphics|\b(sandybridge|ivybridge|haswell|snb|ivb|hsw|byt|chv|bsw)\b"),
    ("IntelGma", 0x8086, "minimal",
     r"GMA|Integrated Graphics|Graphics (Controller|Device)|Express Chipset|i740|Pineview|"
     r"Cedarview|Poulsbo|Graphics Media",
     r"\bgma\b|integrated graphics|\bi9[14]5|\bi965|\bg4x\b|\b(ilk|ironlake|pineview)\b"),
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


def read_devices(path):
    """(vendor, device id, name) of every device line of pci.ids."""
    vendor = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("C "):  # the device-class section follows
                break
            if line.startswith("#") or not line.strip():
                continue
            if not line.startswith("\t"):
                vendor = int(line[:4], 16)
            elif not line.startswith("\t\t"):
                yield vendor, int(line[1:5], 16), line[7:].strip()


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
  scripts/make-profiles.py from the PCI id database (pci.ids); edit the
  script, not this file.

  An adapter is matched first by its PCI vendor id ("Vendor", decimal) and
  device id (one of "Model", hexadecimal); only when no profile knows it that
  way are the "Search" patterns tried, in file order, on its description
  (both lower-cased). No match at all gives the built-in fallback settings.

  Tiers:
    minimal  software renderers, virtual and pre-2004 adapters: 800x600
             at 16-bit colour, low textures and lighting, no detailed
             objects, no extras
    low      DirectX 9/10 era adapters and basic virtual GPUs: 800x600,
             low textures, no bump mapping or water reflections
    medium   2010-2014 discrete and 2015+ integrated adapters: 1024x768,
             bump mapping, 2x anisotropic filtering
    high     2012-2016 discrete adapters and recent integrated ones:
             1280x1024, antialiasing level 1, 8x anisotropy, water reflections
    ultra    current discrete adapters: everything at its best

  Video memory is in MiB, the unit the renderer reports. "Memory" elements
  lower a tier for adapters with little of it: '<N' applies up to N plus a
  tenth; when several apply, the later (smaller) one has the last word.
  Below 32 MiB every tier draws 16-bit colour.
-->
<Profiles>"""


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/misc/pci.ids"
    members = {element: [] for element, *_ in FAMILIES}
    for vendor, device, name in read_devices(path):
        if NOT_DISPLAY.search(name):
            continue
        for element, family_vendor, _tier, names, _search in FAMILIES:
            if vendor == family_vendor and re.search(names, name):
                members[element].append(device)
                break
    out = [HEADER]
    for element, vendor, tier, _names, search in FAMILIES:
        out += profile_xml(element, tier, search, vendor, members[element])
    for element, tier, search in SEARCH_ONLY:
        out += profile_xml(element, tier, search)
    out.append("</Profiles>")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
