"""Which graphics generation a chip belongs to, read from the drivers' tables,
and which profile each generation gets.

The tables are the ones the drivers themselves use, as Debian ships them:

- the kernel's Intel PCI id lists (include/drm/intel/pciids.h, or the older
  i915_pciids.h and xe_pciids.h): one macro per platform (INTEL_TGL_IDS);
- the kernel's radeon PCI id list (include/drm/drm_pciids.h): each AMD/ATI
  chip up to GCN 2 with its family (CHIP_TAHITI) and whether it is part of
  a chipset or an APU (RADEON_IS_IGP);
- libdrm's amdgpu.ids (libdrm-common): the chips the amdgpu driver names,
  by device and revision; their family is the code name pci.ids gives them
  (Navi 48, Strix), since amdgpu's own table is not installed anywhere;
- NVIDIA's supported-chip lists as nvidia-detect ships them (nvidia.ids and
  the legacy and datacenter branches' lists): the newest driver branch that
  supports a chip tells its era; the chip code pci.ids gives (GB202, TU117)
  tells its generation within it, and places chips newer than the lists;
- pci.ids itself, for the names, and for the few virtual and old adapters no
  table above lists.

Which profile a generation gets is our rule, in GENERATIONS below, and
docs/profiles-tool.md shows it as a table.
"""
import glob
import os
import re
from collections import namedtuple

# Profiles: element -> (tier, kind). Kind is "integrated", "discrete" or
# "any" (virtual adapters, software renderers, a vendor's unknown chips).
# A generation may only go to a profile of its own kind.
PROFILE_KIND = {
    "NvidiaModern": "discrete", "NvidiaKeplerMaxwell": "discrete", "NvidiaFermi": "discrete",
    "NvidiaTesla": "discrete", "NvidiaLegacy": "discrete", "NvidiaIgp": "integrated",
    "AmdModern": "discrete", "AmdGcn": "discrete", "AmdTeraScale": "discrete", "AmdR600": "discrete",
    "AmdLegacy": "discrete", "AmdApu": "integrated", "AmdGcnApu": "integrated",
    "AmdTeraScaleApu": "integrated", "AmdIgp": "integrated",
    "IntelArc": "discrete", "IntelXeDiscrete": "discrete", "IntelXe": "integrated",
    "IntelUhd": "integrated", "IntelHd": "integrated", "IntelGma": "integrated",
}

# (key, vendor, kind, years, examples, profile, why), newest first per vendor.
GENERATIONS = [
    # NVIDIA: discrete cards by architecture; the chipsets' graphics apart.
    ("Blackwell", "NVIDIA", "discrete", "2025", "GeForce RTX 5090, RTX 5060", "NvidiaModern",
     "current cards: everything at its best"),
    ("Ada Lovelace", "NVIDIA", "discrete", "2022", "GeForce RTX 4090, RTX 4060 Laptop", "NvidiaModern",
     "current cards"),
    ("Ampere", "NVIDIA", "discrete", "2020", "GeForce RTX 3080, RTX A2000", "NvidiaModern", "current cards"),
    ("Turing", "NVIDIA", "discrete", "2018", "GeForce RTX 2070, GTX 1650", "NvidiaModern",
     "a GTX 1650 draws this game's best at 1280x1024 with room to spare"),
    ("Volta", "NVIDIA", "discrete", "2017", "TITAN V", "NvidiaModern", "as Pascal"),
    ("Pascal", "NVIDIA", "discrete", "2016", "GeForce GTX 1080, GTX 1050", "NvidiaModern",
     "the oldest cards that keep 16x anisotropy and 4X antialiasing free at 1280x1024"),
    ("Maxwell", "NVIDIA", "discrete", "2014", "GeForce GTX 970, GTX 750 Ti", "NvidiaKeplerMaxwell",
     "2 to 4 GiB cards: 1280x1024 and antialiasing, 8x anisotropy"),
    ("Kepler", "NVIDIA", "discrete", "2012", "GeForce GTX 680, GT 710", "NvidiaKeplerMaxwell", "as Maxwell"),
    ("Fermi", "NVIDIA", "discrete", "2010", "GeForce GTX 480, GT 430", "NvidiaFermi",
     "1024x768 with bump mapping; the small ones have 512 MiB"),
    ("Tesla", "NVIDIA", "discrete", "2006", "GeForce 8800 GT, GTX 285", "NvidiaTesla",
     "DirectX 10 cards: 800x600, no bump mapping"),
    ("Curie", "NVIDIA", "discrete", "2004", "GeForce 6800, 7900 GTX", "NvidiaTesla",
     "the DirectX 9 cards: as Tesla"),
    ("Rankine and older", "NVIDIA", "discrete", "1998", "RIVA TNT2, GeForce FX 5200", "NvidiaLegacy",
     "pre-2004: 16-bit colour, the minimal settings"),
    ("nForce graphics", "NVIDIA", "integrated", "2005", "GeForce 6150, 9400M, 320M", "NvidiaIgp",
     "chipset graphics sharing the system's memory: 800x600"),
    # AMD: discrete cards and APUs apart in every era.
    ("RDNA 4", "AMD", "discrete", "2025", "Radeon RX 9070 XT, RX 9060 XT", "AmdModern",
     "current cards: everything at its best"),
    ("RDNA 3", "AMD", "discrete", "2022", "Radeon RX 7900 XTX, RX 7600", "AmdModern", "current cards"),
    ("RDNA 2", "AMD", "discrete", "2020", "Radeon RX 6800, RX 6500 XT", "AmdModern", "current cards"),
    ("RDNA 1", "AMD", "discrete", "2019", "Radeon RX 5700 XT, RX 5500 XT", "AmdModern", "current cards"),
    ("GCN 5 (Vega)", "AMD", "discrete", "2017", "Radeon RX Vega 64, Radeon VII", "AmdModern",
     "8 GiB and more: as RDNA"),
    ("GCN 4 (Polaris)", "AMD", "discrete", "2016", "Radeon RX 580, RX 460", "AmdModern",
     "the oldest AMD cards that keep the best settings at 1280x1024"),
    ("GCN 3", "AMD", "discrete", "2014", "Radeon R9 380, R9 Fury", "AmdGcn",
     "2 to 4 GiB cards: 1280x1024 and antialiasing, 8x anisotropy"),
    ("GCN 2", "AMD", "discrete", "2013", "Radeon R9 290, HD 7790", "AmdGcn", "as GCN 3"),
    ("GCN 1", "AMD", "discrete", "2012", "Radeon HD 7970, HD 7750", "AmdGcn", "as GCN 3"),
    ("TeraScale 2 and 3", "AMD", "discrete", "2009", "Radeon HD 5870, HD 6950", "AmdTeraScale",
     "1024x768 with bump mapping"),
    ("R600 and R700", "AMD", "discrete", "2007", "Radeon HD 2900 XT, HD 4870", "AmdR600",
     "DirectX 10 cards: 800x600, no bump mapping"),
    ("R100 to R500", "AMD", "discrete", "2000", "Radeon 9700, X1950", "AmdLegacy",
     "pre-2007: 16-bit colour, the minimal settings"),
    ("Rage and Mach64", "AMD", "discrete", "1994", "Rage 128 PRO, Rage Mobility, Mach64 VT", "AmdLegacy",
     "as R100 to R500"),
    ("RDNA 3.5 APU", "AMD", "integrated", "2024", "Radeon 890M (Strix Point), 8060S (Strix Halo), 860M",
     "AmdApu", "integrated: 1280x1024, but sharing the system's memory, no 16x anisotropy"),
    ("RDNA 3 APU", "AMD", "integrated", "2023", "Radeon 780M (Phoenix, Hawk Point)", "AmdApu", "as RDNA 3.5 APU"),
    ("RDNA 2 APU", "AMD", "integrated", "2022", "Radeon 680M (Rembrandt), 610M, Steam Deck", "AmdApu",
     "as RDNA 3.5 APU"),
    ("GCN 5 APU (Vega)", "AMD", "integrated", "2018", "Radeon Vega 8 (Raven Ridge, Renoir, Cezanne)", "AmdApu",
     "as RDNA 3.5 APU"),
    ("GCN 1 to 3 APU", "AMD", "integrated", "2014", "Radeon R7 (Kaveri, Carrizo), R2 (Stoney)", "AmdGcnApu",
     "1024x768 with bump mapping"),
    ("TeraScale APU", "AMD", "integrated", "2011", "Radeon HD 6550D (Llano), HD 7660D (Trinity), HD 6310",
     "AmdTeraScaleApu", "800x600, no bump mapping"),
    ("chipset graphics", "AMD", "integrated", "2002", "Radeon Xpress 200, HD 3200, HD 4290", "AmdIgp",
     "16-bit colour, the minimal settings"),
    # Intel: the discrete cards, and the processors' graphics by generation.
    ("Xe2 (Battlemage)", "Intel", "discrete", "2024", "Arc B580, B570", "IntelArc",
     "current cards: everything at its best"),
    ("Xe-HPG (Alchemist)", "Intel", "discrete", "2022", "Arc A770, A380, A370M", "IntelArc", "current cards"),
    ("Xe-LP discrete (DG1)", "Intel", "discrete", "2021", "Iris Xe MAX, Iris Xe (DG1)", "IntelXeDiscrete",
     "an integrated Xe-LP on a card of its own: as integrated Xe"),
    ("Xe3", "Intel", "integrated", "2025", "Arc B390 (Panther Lake), Wildcat Lake, Nova Lake", "IntelXe",
     "integrated: 1280x1024, but sharing the system's memory, no 16x anisotropy"),
    ("Xe2", "Intel", "integrated", "2024", "Arc 140V (Lunar Lake)", "IntelXe", "as Xe3"),
    ("Xe-LPG", "Intel", "integrated", "2023", "Arc Graphics (Meteor Lake, Arrow Lake)", "IntelXe", "as Xe3"),
    ("Xe-LP (Gen12)", "Intel", "integrated", "2020",
     "Iris Xe (Tiger Lake, Alder Lake-P), UHD 770 (Alder Lake-S, Raptor Lake-S), UHD 750", "IntelXe",
     "as Xe3: the same generation in every processor, Iris or UHD"),
    ("Gen8 to Gen11", "Intel", "integrated", "2014",
     "UHD 630 (Coffee Lake), HD 620 (Kaby Lake), Iris Plus (Ice Lake), HD 5500 (Broadwell)", "IntelUhd",
     "1024x768 with bump mapping, 2x anisotropy"),
    ("Gen6 and Gen7", "Intel", "integrated", "2011", "HD 3000 (Sandy Bridge), HD 4000 (Ivy Bridge), HD 4600 (Haswell)",
     "IntelHd", "800x600, no bump mapping"),
    ("Gen2 to Gen5", "Intel", "integrated", "1999", "GMA 950, GMA X4500, HD (Ironlake)", "IntelGma",
     "16-bit colour, the minimal settings"),
]

GENERATION_PROFILE = {key: profile for key, _vendor, _kind, _years, _examples, profile, _why in GENERATIONS}
GENERATION_KIND = {key: kind for key, _vendor, kind, *_ in GENERATIONS}

# The kernel's Intel platforms (the XYZ of INTEL_XYZ_IDS). CNL's graphics
# never shipped, but its ids go with Gen9. A platform missing here places
# none of its chips: each is then named, and the script fails unless
# data/chips-left-out.txt says why it is left out (the compute cards).
INTEL_PLATFORM = {
    "I810": "Gen2 to Gen5", "I815": "Gen2 to Gen5", "I830": "Gen2 to Gen5", "I845G": "Gen2 to Gen5",
    "I85X": "Gen2 to Gen5", "I865G": "Gen2 to Gen5", "I915G": "Gen2 to Gen5", "I915GM": "Gen2 to Gen5",
    "I945G": "Gen2 to Gen5", "I945GM": "Gen2 to Gen5", "I965G": "Gen2 to Gen5", "G33": "Gen2 to Gen5",
    "I965GM": "Gen2 to Gen5", "GM45": "Gen2 to Gen5", "G45": "Gen2 to Gen5", "PNV": "Gen2 to Gen5",
    "ILK": "Gen2 to Gen5", "PINEVIEW": "Gen2 to Gen5", "IRONLAKE": "Gen2 to Gen5",
    "SNB": "Gen6 and Gen7", "IVB": "Gen6 and Gen7", "HSW": "Gen6 and Gen7", "VLV": "Gen6 and Gen7",
    "BDW": "Gen8 to Gen11", "CHV": "Gen8 to Gen11", "SKL": "Gen8 to Gen11", "BXT": "Gen8 to Gen11",
    "GLK": "Gen8 to Gen11", "KBL": "Gen8 to Gen11", "AML": "Gen8 to Gen11", "CML": "Gen8 to Gen11",
    "CFL": "Gen8 to Gen11", "WHL": "Gen8 to Gen11", "CNL": "Gen8 to Gen11", "ICL": "Gen8 to Gen11",
    "EHL": "Gen8 to Gen11", "JSL": "Gen8 to Gen11",
    "TGL": "Xe-LP (Gen12)", "RKL": "Xe-LP (Gen12)", "ADLS": "Xe-LP (Gen12)", "ADLP": "Xe-LP (Gen12)",
    "ADLN": "Xe-LP (Gen12)", "RPLS": "Xe-LP (Gen12)", "RPLU": "Xe-LP (Gen12)", "RPLP": "Xe-LP (Gen12)",
    "DG1": "Xe-LP discrete (DG1)",
    "DG2": "Xe-HPG (Alchemist)", "ATS": "Xe-HPG (Alchemist)",
    "MTL": "Xe-LPG", "ARL": "Xe-LPG",
    "LNL": "Xe2", "BMG": "Xe2 (Battlemage)",
    "PTL": "Xe3", "WCL": "Xe3", "NVLS": "Xe3", "NVLP": "Xe3",
}

# The radeon driver's families.
RADEON_FAMILY = {}
for _names, _generation in [
    ("R100 RV100 RV200 R200 RV250 RV280 R300 R350 RV350 RV380 R420 R423 RV410 RV515 R520 RV530 RV560 "
     "RV570 R580", "R100 to R500"),
    ("RS100 RS200 RS300 RS400 RS480 RS600 RS690 RS740 RS780 RS880", "chipset graphics"),
    ("R600 RV610 RV630 RV670 RV620 RV635 RV770 RV730 RV710 RV740", "R600 and R700"),
    ("CEDAR REDWOOD JUNIPER CYPRESS HEMLOCK BARTS TURKS CAICOS CAYMAN", "TeraScale 2 and 3"),
    ("PALM SUMO SUMO2 ARUBA", "TeraScale APU"),
    ("TAHITI PITCAIRN VERDE OLAND HAINAN", "GCN 1"),
    ("BONAIRE HAWAII", "GCN 2"),
    ("KAVERI KABINI MULLINS", "GCN 1 to 3 APU"),
]:
    for _family in _names.split():
        RADEON_FAMILY[_family] = _generation

# The code names pci.ids gives AMD's chips, at the start of the name
# ("Navi 48 [Radeon RX 9070 XT]"): the family of every chip the radeon
# driver's list does not hold, the ones amdgpu drives and the older ones
# pci.ids alone names (a card's second display function, a Rage). Compute
# chips and consoles' custom chips are in no generation: the left-out
# table says so.
AMD_CODE_NAME = [
    (r"Navi 4\d", "RDNA 4"), (r"Navi 3\d", "RDNA 3"), (r"Navi 2\d", "RDNA 2"), (r"Navi 1\d", "RDNA 1"),
    (r"Vega 1[02]|Vega 20|Vega$", "GCN 5 (Vega)"),
    (r"Ellesmere|Baffin|Lexa|Polaris|Meso", "GCN 4 (Polaris)"),
    (r"Tonga|Topaz|Iceland|Fiji|Amethyst|Antigua", "GCN 3"),
    (r"Bonaire|Hawaii|Saturn|Emerald|Strato|Tobago|Vesuvius", "GCN 2"),
    (r"Tahiti|Pitcairn|Cape Verde|Verde|Oland|Hainan|Curacao|Neptune|Mars|Opal|Venus|Sun|Jet|Exo", "GCN 1"),
    (r"Strix|Krackan|Gorgon", "RDNA 3.5 APU"),
    (r"Phoenix|Hawk ?Point", "RDNA 3 APU"),
    (r"Van ?Gogh|Sephiroth|Rembrandt|Raphael|Mendocino|Granite Ridge|Dragon Range", "RDNA 2 APU"),
    (r"Raven|Picasso|Dali|Pollock|Renoir|Lucienne|Cezanne|Barcelo", "GCN 5 APU (Vega)"),
    (r"Carrizo|Stoney|Wani|Kaveri|Kabini|Mullins|Temash|Beema|Godavari|Kalindi|Spectre|Spooky",
     "GCN 1 to 3 APU"),
    (r"Sumo|SuperSumo|Wrestler|Aruba|Trinity|Richland|Devastator|Scrapper|WinterPark|BeaverCreek",
     "TeraScale APU"),
    (r"Cedar|Redwood|Juniper|Cypress|Hemlock|Barts|Turks|Caicos|Cayman|Antilles|Park|Madison|Broadway|"
     r"Granville|Manhattan|Whistler|Blackcomb|Seymour|Thames|Lombok|Robson|Vancouver", "TeraScale 2 and 3"),
    (r"RS\d{3}|RC410", "chipset graphics"),
    (r"R6\d\d|RV6\d\d|R7\d\d|RV7\d\d", "R600 and R700"),
    (r"R[1-5]\d\d|RV[1-5]\d\dX?", "R100 to R500"),
    (r"(3D )?Rage|Mach ?64|\w+ \[Mach64", "Rage and Mach64"),
]

# NVIDIA chip codes as pci.ids writes them ("GB202 [GeForce RTX 5090]").
NVIDIA_CHIP = [
    (r"GB2\d\d", "Blackwell"), (r"AD1\d\d", "Ada Lovelace"), (r"GA10[2-9]", "Ampere"),
    (r"TU1\d\d", "Turing"), (r"GV100", "Volta"), (r"GP10[0-8]", "Pascal"), (r"GM[12]\d\d", "Maxwell"),
    (r"GK[12]\d\d", "Kepler"), (r"GF1\d\d", "Fermi"),
    (r"G8\d|G9\d|GT2\d\d", "Tesla"), (r"NV4\d|G7\d|NV[45]\d", "Curie"),
    (r"C5\d|C6\d|C7\d|MCP7\d|MCP89|ION", "nForce graphics"),
    (r"NV[0-3][0-9A-F]?|NV1A|NV2A", "Rankine and older"),
]
# The newest driver branch of each nvidia-detect list: a chip's newest one
# tells its era when pci.ids gives no chip code.
NVIDIA_BRANCH = [
    ("nvidia-legacy-71xx.ids", 71), ("nvidia-legacy-96xx.ids", 96), ("nvidia-legacy-173xx.ids", 173),
    ("nvidia-legacy-304xx.ids", 304), ("nvidia-legacy-340xx.ids", 340), ("nvidia-legacy-390xx.ids", 390),
    ("nvidia-tesla-418.ids", 418), ("nvidia-tesla-440.ids", 440), ("nvidia-tesla-450.ids", 450),
    ("nvidia-tesla-460.ids", 460), ("nvidia-tesla-470.ids", 470), ("nvidia-tesla-535.ids", 535),
    ("nvidia.ids", 999), ("nvidia-open.ids", 999),
]
NVIDIA_ERA = [(173, "Rankine and older"), (304, "Curie"), (340, "Tesla"), (390, "Fermi"), (470, "Kepler")]

# Names of a graphics vendor's devices that are no display adapter: the
# audio, USB and bridge functions of graphics chips, chipsets' other parts,
# TV tuners and capture cards.
NOT_DISPLAY = re.compile(
    r"audio|usb|smbus|sata|ethernet|network|wireless|bridge|root port|root complex|"
    r"dram|memory controller|thermal|serial|i2c|spi\b|uart|lpc|iommu|crypto|"
    r"\bpsp\b|nvme|storage|raid|\bipu\b|camera|sensor|thunderbolt|management|"
    r"\bgna\b|host controller|co-processor|coprocessor|\bide\b|\bisa\b|\bpci\b|"
    r"\bmemory\b|\bdma\b|modem|\bohci\b|\behci\b|"
    r"dummy function|azalia|\bhda\b|hdmi controller|switch|firewire|ieee 1394|\bata\b|ahci|"
    r"\bsmu\b|\bpmu\b|\bmci\b|theater|tv wonder|tuner|capture|decoder",
    re.I)


class Tables:
    """The drivers' tables found under one folder (Debian packages unpacked
    there), each file by the path its package installs it at."""

    def __init__(self, root):
        self.root = root
        self.pci_ids = self.one("usr/share/misc/pci.ids", "usr/share/hwdata/pci.ids")
        self.amdgpu_ids = self.one("usr/share/libdrm/amdgpu.ids")
        intel = self.many("usr/src/linux-headers-*/include/drm/intel/pciids.h")
        if not intel:
            intel = self.many("usr/src/linux-headers-*/include/drm/i915_pciids.h",
                              "usr/src/linux-headers-*/include/drm/xe_pciids.h")
        self.intel = intel
        self.radeon = self.one("usr/src/linux-headers-*/include/drm/drm_pciids.h")
        self.nvidia_dir = os.path.join(root, "usr/share/nvidia")
        if not os.path.isfile(os.path.join(self.nvidia_dir, "nvidia.ids")):
            raise SystemExit(f"{root}: no usr/share/nvidia/nvidia.ids (nvidia-detect)")

    def files(self):
        """Every file read, as paths from the folder."""
        nvidia = [os.path.join(self.nvidia_dir, name) for name, _branch in NVIDIA_BRANCH]
        found = [self.pci_ids, self.amdgpu_ids, self.radeon, *self.intel, *filter(os.path.isfile, nvidia)]
        return sorted(os.path.relpath(path, self.root) for path in found)

    def many(self, *patterns):
        found = []
        for pattern in patterns:
            found += sorted(glob.glob(os.path.join(self.root, pattern)))
        return found

    def one(self, *patterns):
        found = self.many(*patterns)
        if not found:
            raise SystemExit(f"{self.root}: none of {', '.join(patterns)}")
        return found[-1]


def read_pci_ids(path):
    """{vendor: {device: name}} of pci.ids's device lines."""
    return read_pci(path)[1]


def read_pci(path):
    """({vendor: name}, {vendor: {device: name}}) of pci.ids's vendor and
    device lines."""
    names, vendors = {}, {}
    vendor = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("C "):  # the device-class section follows
                break
            if line.startswith("#") or not line.strip():
                continue
            if not line.startswith("\t"):
                vendor = vendors.setdefault(int(line[:4], 16), {})
                names[int(line[:4], 16)] = line[6:].strip()
            elif not line.startswith("\t\t"):
                vendor[int(line[1:5], 16)] = line[7:].strip()
    return names, vendors


def read_intel(paths):
    """{device: platform} from the kernel's Intel id lists: each id under the
    most specific macro that lists it (INTEL_SNB_D_GT1_IDS -> SNB)."""
    devices = {}
    for path in paths:
        text = open(path, encoding="utf-8").read().replace("\\\n", " ")
        # Newer kernels: INTEL_X_IDS(MACRO__, ...) MACRO__(0x1234, ...);
        # older ones: INTEL_X_IDS(info) INTEL_VGA_DEVICE(0x1234, info).
        for match in re.finditer(r"#define INTEL_(\w+?)_IDS\((?:MACRO__, \.\.\.|info)\)(.*)", text):
            macro, body = match.groups()
            platform = macro.split("_")[0]
            for device in re.findall(r"(?:MACRO__|INTEL_VGA_DEVICE)\(0x([0-9A-Fa-f]{4})", body):
                devices.setdefault(int(device, 16), platform)
    return devices


def read_radeon(path):
    """{device: (family, integrated)} of the radeon driver's AMD/ATI ids."""
    devices = {}
    for match in re.finditer(r"\{0x1002, 0x([0-9A-Fa-f]{4}), [^}]*?CHIP_(\w+)([^}]*)\}", open(path).read()):
        device, family, flags = match.groups()
        devices[int(device, 16)] = (family, "RADEON_IS_IGP" in flags)
    return devices


def read_amdgpu(path):
    """{device: [marketing names]} of libdrm's amdgpu.ids."""
    devices = {}
    for line in open(path, encoding="utf-8"):
        match = re.match(r"([0-9A-Fa-f]{4}),\s*[0-9A-Fa-f]{2},\s*(.+)", line)
        if match:
            devices.setdefault(int(match.group(1), 16), []).append(match.group(2).strip())
    return devices


def read_nvidia(folder):
    """{device: newest driver branch} of nvidia-detect's lists."""
    devices = {}
    for name, branch in NVIDIA_BRANCH:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        for line in open(path):
            line = line.strip()
            if re.fullmatch(r"10[dD][eE][0-9A-Fa-f]{4}", line):
                device = int(line[4:], 16)
                devices[device] = max(devices.get(device, 0), branch)
    return devices


def code_of(name):
    """The chip code a pci.ids name starts with ("Navi 48", "GB202")."""
    return name.split(" [")[0].strip()


class Chip(namedtuple("Chip", "vendor device generation name names source missing")):
    """A display-class chip of the tables. `generation` is None where the
    tables place it in none; `missing` then says why and what would place
    it. `names` are every name the tables give it (pci.ids's, amdgpu.ids's
    marketing names, the kernel's INTEL_XYZ_IDS macro), `source` the table
    that lists it."""


def classify(tables):
    """[Chip] of every display-class chip the tables list: each Intel id of
    the kernel's lists, each AMD/ATI id of the radeon list and of
    amdgpu.ids and each device pci.ids names for AMD that is no other
    function (audio, bridges), each NVIDIA id of nvidia-detect's lists and
    each device pci.ids names for NVIDIA by a chip code or a product."""
    pci = read_pci_ids(tables.pci_ids)
    chips = []

    intel_names = pci.get(0x8086, {})
    for device, platform in sorted(read_intel(tables.intel).items()):
        name = intel_names.get(device, "")
        generation = INTEL_PLATFORM.get(platform)
        missing = None if generation else (f"the kernel's platform {platform} is in no generation: "
                                           f"add it to INTEL_PLATFORM in scripts/generations.py")
        chips.append(Chip(0x8086, device, generation, name, (name, f"INTEL_{platform}_IDS"),
                          f"the kernel's INTEL_{platform}_IDS", missing))

    amd_names = pci.get(0x1002, {})
    radeon = read_radeon(tables.radeon)
    for device, (family, _integrated) in sorted(radeon.items()):
        name = amd_names.get(device, "")
        generation = RADEON_FAMILY.get(family)
        missing = None if generation else (f"the radeon family CHIP_{family} is in no generation: "
                                           f"add it to RADEON_FAMILY in scripts/generations.py")
        chips.append(Chip(0x1002, device, generation, name, (name, f"CHIP_{family}"), "the radeon list", missing))
    amdgpu = read_amdgpu(tables.amdgpu_ids)
    for device in sorted(set(amdgpu) | set(amd_names)):
        if device in radeon:
            continue
        name = amd_names.get(device, "")
        marketing = amdgpu.get(device, [])
        # pci.ids names every function of AMD's chips; amdgpu.ids only
        # graphics.
        if not marketing and (not name or NOT_DISPLAY.search(name)):
            continue
        generation = next((g for pattern, g in AMD_CODE_NAME if re.match(r"(%s)(\d|\b)" % pattern, name)), None)
        if generation:
            missing = None
        elif name:
            missing = (f'its code name "{code_of(name)}" is in no generation: '
                       f"add it to AMD_CODE_NAME in scripts/generations.py")
        else:
            missing = "pci.ids does not name it, so no code name places it"
        chips.append(Chip(0x1002, device, generation, name, (name, *marketing),
                          "amdgpu.ids" if marketing else "pci.ids", missing))

    nvidia = read_nvidia(tables.nvidia_dir)
    nvidia_names = pci.get(0x10DE, {})
    for device in sorted(set(nvidia) | set(nvidia_names)):
        name = nvidia_names.get(device, "")
        listed = device in nvidia
        code = code_of(name).split("/")[0].strip()
        generation = next((g for pattern, g in NVIDIA_CHIP if re.fullmatch(r"(%s)[A-Z]*" % pattern, code)), None)
        # pci.ids names the chipsets' other functions too: a device no
        # driver lists is a graphics chip when its name gives a chip code
        # or a product.
        if not listed and (NOT_DISPLAY.search(name) or (generation is None and "[" not in name)):
            continue
        missing = None
        if generation is None and listed:
            generation = next((era for branch, era in NVIDIA_ERA if nvidia[device] <= branch), None)
            if generation is None:
                missing = (f"nvidia-detect's newest branch for it ({nvidia[device]}) tells no era, "
                           + (f'and its chip code "{code}" is in no generation: add it to NVIDIA_CHIP '
                              f"in scripts/generations.py" if name else "and pci.ids does not name it"))
        elif generation is None:
            missing = (f'its chip code "{code}" is in no generation: add it to NVIDIA_CHIP '
                       f"in scripts/generations.py")
        source = f"nvidia-detect (branch {nvidia[device]})" if listed else "pci.ids"
        chips.append(Chip(0x10DE, device, generation, name, (name,), source, missing))
    return chips


def versions(tables):
    """The tables' Debian package versions, as fetch-tables.sh wrote them."""
    path = os.path.join(tables.root, "versions.txt")
    return open(path).read().split("\n") if os.path.isfile(path) else []
