#!/usr/bin/env python3
"""The shipped database gives one answer per graphics generation.

A table of chips, each with its PCI ids and the name its driver gives
(RADV, ANV, NVK or NVIDIA's as vulkaninfo prints them; pci.ids's, as the
renderer gives it where no Vulkan driver runs), each in its generation.
Every chip must get its generation's profile by its ids and by its name
alone (a renderer that reports no PCI identity); the chips of a generation
share one profile; no profile serves both integrated and discrete chips.

usage: generations_test.py CONFIG_PROFILES PROFILES_XML
"""
import json
import subprocess
import sys

I, D = "integrated", "discrete"
AMD = "Advanced Micro Devices, Inc. [AMD/ATI] "
NV = "NVIDIA Corporation "
INTEL = "Intel Corporation "

# generation: (kind, [(vendor:device, the driver's name), ...])
CHIPS = {
    "Blackwell": (D, [("10de:2b85", "NVIDIA GeForce RTX 5090"), ("10de:2c02", "NVIDIA GeForce RTX 5080"),
                      ("10de:2b85", NV + "GB202 [GeForce RTX 5090]")]),
    "Ada Lovelace": (D, [("10de:2684", "NVIDIA GeForce RTX 4090"), ("10de:2882", "NVIDIA GeForce RTX 4060")]),
    "Ampere": (D, [("10de:2206", "NVIDIA GeForce RTX 3080"), ("10de:2504", "NVIDIA GeForce RTX 3060"),
                   ("10de:2206", "NVIDIA GeForce RTX 3080 (NVK GA102)"), ("10de:2531", "NVIDIA RTX A2000")]),
    "Turing": (D, [("10de:1e87", "NVIDIA GeForce RTX 2080"), ("10de:1f82", "NVIDIA GeForce GTX 1650")]),
    "Volta": (D, [("10de:1d81", "NVIDIA TITAN V")]),
    "Pascal": (D, [("10de:1b80", "NVIDIA GeForce GTX 1080"), ("10de:1c82", "NVIDIA GeForce GTX 1050 Ti")]),
    "Maxwell": (D, [("10de:13c2", "NVIDIA GeForce GTX 970"), ("10de:1380", "NVIDIA GeForce GTX 750 Ti"),
                    ("10de:17c2", "NVIDIA GeForce GTX TITAN X")]),
    "Kepler": (D, [("10de:1180", "NVIDIA GeForce GTX 680"), ("10de:128b", "NVIDIA GeForce GT 710"),
                   ("10de:1180", "NVIDIA GeForce GTX 680 (NVK GK104)")]),
    "Fermi": (D, [("10de:06c0", NV + "GF100 [GeForce GTX 480]"), ("10de:0de1", NV + "GF108 [GeForce GT 430]")]),
    "Tesla": (D, [("10de:0611", NV + "G92 [GeForce 8800 GT]"), ("10de:05e3", NV + "GT200b [GeForce GTX 285]")]),
    "Curie": (D, [("10de:0040", NV + "NV40 [GeForce 6800 Ultra]"), ("10de:0290", NV + "G71 [GeForce 7900 GTX]")]),
    "nForce graphics": (I, [("10de:0863", NV + "C79 [GeForce 9400M]"), ("10de:08a0", NV + "MCP89 [GeForce 320M]"),
                            ("10de:0240", NV + "C51PV [GeForce 6150]")]),
    "RDNA 4": (D, [("1002:7550", "AMD Radeon RX 9070 XT (RADV GFX1201)"),
                   ("1002:7550", "AMD Radeon Graphics (RADV GFX1201)"),
                   ("1002:7590", "AMD Radeon RX 9060 XT (RADV GFX1200)")]),
    "RDNA 3": (D, [("1002:744c", "AMD Radeon RX 7900 XTX (RADV NAVI31)"),
                   ("1002:7480", "AMD Radeon RX 7600 (RADV NAVI33)")]),
    "RDNA 2": (D, [("1002:73bf", "AMD Radeon RX 6800 (RADV NAVI21)"),
                   ("1002:743f", "AMD Radeon RX 6500 XT (RADV NAVI24)")]),
    "RDNA 1": (D, [("1002:731f", "AMD Radeon RX 5700 XT (RADV NAVI10)"),
                   ("1002:7340", "AMD Radeon RX 5500 XT (RADV NAVI14)")]),
    "GCN 5 (Vega)": (D, [("1002:687f", "AMD Radeon RX Vega (RADV VEGA10)"),
                         ("1002:66af", "AMD Radeon VII (RADV VEGA20)")]),
    "GCN 4 (Polaris)": (D, [("1002:67df", "AMD Radeon RX 580 Series (RADV POLARIS10)"),
                            ("1002:67ef", "AMD Radeon RX 460 Graphics (RADV POLARIS11)")]),
    "GCN 3": (D, [("1002:6938", "AMD Radeon R9 380 Series (RADV TONGA)"),
                  ("1002:7300", "AMD Radeon R9 Fury Series (RADV FIJI)")]),
    "GCN 2": (D, [("1002:67b1", "AMD Radeon R9 200 Series (RADV HAWAII)"),
                  ("1002:665c", "AMD Radeon HD 7700 Series (RADV BONAIRE)")]),
    "GCN 1": (D, [("1002:6798", "AMD Radeon HD 7900 Series (RADV TAHITI)"),
                  ("1002:683f", "AMD Radeon HD 7700 Series (RADV VERDE)")]),
    "TeraScale 2 and 3": (D, [("1002:6898", AMD + "Cypress XT [Radeon HD 5870]"),
                              ("1002:6719", AMD + "Cayman PRO [Radeon HD 6950]")]),
    "R600 and R700": (D, [("1002:9400", AMD + "R600 [Radeon HD 2900 PRO/XT]"),
                          ("1002:9440", AMD + "RV770 [Radeon HD 4870]")]),
    "R100 to R500": (D, [("1002:4e44", AMD + "R300 [Radeon 9700/9700 PRO]"),
                         ("1002:7249", AMD + "R580 [Radeon X1900 XT]")]),
    "Rage and Mach64": (D, [("1002:5246", AMD + "Rage 128 (Rage 4) series"),
                            ("1002:4c4d", AMD + "Rage Mobility AGP 2x Series")]),
    "RDNA 3.5 APU": (I, [("1002:150e", "AMD Radeon 890M Graphics (RADV GFX1150)"),
                         ("1002:1586", "AMD Radeon 8060S Graphics (RADV GFX1151)"),
                         ("1002:1114", "AMD Radeon 860M Graphics (RADV GFX1152)")]),
    "RDNA 3 APU": (I, [("1002:15bf", "AMD Radeon 780M Graphics (RADV GFX1103_R1)"),
                       ("1002:15c8", "AMD Radeon 740M Graphics (RADV GFX1103_R2)")]),
    "RDNA 2 APU": (I, [("1002:1681", "AMD Radeon 680M (RADV REMBRANDT)"),
                       ("1002:163f", "AMD Custom GPU 0405 (RADV VANGOGH)"),
                       ("1002:164e", "AMD Radeon Graphics (RADV RAPHAEL_MENDOCINO)")]),
    "GCN 5 APU (Vega)": (I, [("1002:15dd", "AMD Radeon Vega 8 Graphics (RADV RAVEN)"),
                             ("1002:1636", "AMD Radeon Graphics (RADV RENOIR)"),
                             ("1002:15d8", "AMD Radeon Vega 8 Graphics (RADV RAVEN2)")]),
    "GCN 1 to 3 APU": (I, [("1002:1304", "AMD Radeon R7 Graphics (RADV KAVERI)"),
                           ("1002:98e4", "AMD Radeon R2 Graphics (RADV STONEY)")]),
    "TeraScale APU": (I, [("1002:9640", AMD + "Sumo [Radeon HD 6550D]"),
                          ("1002:9802", AMD + "Wrestler [Radeon HD 6310]"),
                          ("1002:9900", AMD + "Trinity [Radeon HD 7660G]")]),
    "chipset graphics": (I, [("1002:9610", AMD + "RS780 [Radeon HD 3200]"),
                             ("1002:9710", AMD + "RS880 [Radeon HD 4200]")]),
    "Xe2 (Battlemage)": (D, [("8086:e20b", "Intel(R) Arc(tm) B580 Graphics (BMG G21)"),
                             ("8086:e20c", "Intel(R) Arc(tm) B570 Graphics (BMG G21)")]),
    "Xe-HPG (Alchemist)": (D, [("8086:56a0", "Intel(R) Arc(tm) A770 Graphics (DG2)"),
                               ("8086:56a5", "Intel(R) Arc(tm) A380 Graphics (DG2)")]),
    "Xe-LP discrete (DG1)": (D, [("8086:4905", "Intel(R) Iris(R) Xe MAX Graphics (DG1)")]),
    "Xe3": (I, [("8086:b080", "Intel(R) Graphics (PTL)")]),
    "Xe2": (I, [("8086:64a0", "Intel(R) Graphics (LNL)"), ("8086:64a0", "Intel(R) Arc(tm) 140V GPU (16GB) (LNL)")]),
    "Xe-LPG": (I, [("8086:7d55", "Intel(R) Arc(tm) Graphics (MTL)"), ("8086:7d51", "Intel(R) Arc(tm) Graphics (ARL)")]),
    "Xe-LP (Gen12)": (I, [("8086:9a49", "Intel(R) Iris(R) Xe Graphics (TGL GT2)"),
                          ("8086:46a6", "Intel(R) Iris(R) Xe Graphics (ADL GT2)"),
                          ("8086:4626", "Intel(R) Iris(R) Xe Graphics (ADL GT2)"),
                          ("8086:a780", "Intel(R) UHD Graphics 770 (RPL-S)"),
                          ("8086:4680", "Intel(R) UHD Graphics 770 (ADL-S GT1)"),
                          ("8086:4c8a", "Intel(R) UHD Graphics 750 (RKL GT1)")]),
    "Gen8 to Gen11": (I, [("8086:3e92", "Intel(R) UHD Graphics 630 (CFL GT2)"),
                          ("8086:5916", "Intel(R) HD Graphics 620 (KBL GT2)"),
                          ("8086:8a52", "Intel(R) Iris(R) Plus Graphics (ICL GT2)"),
                          ("8086:1616", "Intel(R) HD Graphics 5500 (BDW GT2)")]),
    "Gen6 and Gen7": (I, [("8086:0162", "Intel(R) HD Graphics 4000 (IVB GT2)"),
                          ("8086:0412", "Intel(R) HD Graphics 4600 (HSW GT2)"),
                          ("8086:0126", INTEL + "2nd Generation Core Processor Family Integrated Graphics Controller")]),
    "Gen2 to Gen5": (I, [("8086:27a2", INTEL + "Mobile 945GM/GMS, 943/940GML Express Integrated Graphics Controller"),
                         ("8086:2a42", INTEL + "Mobile 4 Series Chipset Integrated Graphics Controller")]),
}

# An integrated chip and a discrete one of the same vendor and years: never
# the same answer.
APART = [("Xe-LP (Gen12)", "Xe-LP discrete (DG1)"), ("Xe-LPG", "Xe-HPG (Alchemist)"), ("Xe2", "Xe2 (Battlemage)"),
         ("RDNA 3.5 APU", "RDNA 4"), ("RDNA 3 APU", "RDNA 3"), ("RDNA 2 APU", "RDNA 2"),
         ("GCN 5 APU (Vega)", "GCN 5 (Vega)"), ("GCN 1 to 3 APU", "GCN 2"), ("TeraScale APU", "TeraScale 2 and 3"),
         ("chipset graphics", "R600 and R700"), ("nForce graphics", "Tesla")]


def answer(tool, profiles, args):
    """The profile detection applies ("fallback" for none), and whether the
    identity pass found it."""
    run = subprocess.run([tool, "explain", "--profiles", profiles, "--format", "json", *args],
                         capture_output=True, text=True)
    if run.returncode not in (0, 1):
        raise SystemExit(f"{' '.join(args)}: status {run.returncode}: {run.stderr}")
    document = json.loads(run.stdout)
    profile = document["applied"]["profile"] if document.get("applied") else "fallback"
    return profile, "namePass" not in document


def main():
    tool, profiles = sys.argv[1:3]
    failures = []
    by_generation = {}
    for generation, (kind, chips) in CHIPS.items():
        answers = set()
        for ids, name in chips:
            by_ids, listed = answer(tool, profiles, ["--id", ids, "--description", name])
            by_name, _ = answer(tool, profiles, ["--description", name])
            if not listed:
                failures.append(f"{ids} ({generation}) is in no profile's Model list")
            answers |= {by_ids, by_name}
            print(f"{generation:22} {ids}  ids: {by_ids:20} name: {by_name:20} {name}")
        if len(answers) != 1:
            failures.append(f"{generation}: {sorted(answers)}, not one answer")
        by_generation[generation] = answers
    integrated = set().union(*(a for g, a in by_generation.items() if CHIPS[g][0] == I))
    discrete = set().union(*(a for g, a in by_generation.items() if CHIPS[g][0] == D))
    for shared in sorted(integrated & discrete):
        failures.append(f"{shared} serves both integrated and discrete chips")
    for integrated, discrete in APART:
        if by_generation[integrated] & by_generation[discrete]:
            failures.append(f"{integrated} and {discrete} share {sorted(by_generation[integrated])}")
    for failure in failures:
        print("FAIL:", failure)
    total = sum(len(chips) for _kind, chips in CHIPS.values())
    print(f"{total} chips in {len(CHIPS)} generations, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
