"""Which profile lists each chip: the drivers' tables place a chip in its
generation (generations.py), the game's own data/chips.txt places the chips
they do not list yet, and data/chips-left-out.txt names the ones no profile
lists on purpose. Every other chip the tables list but place nowhere is an
error, named with what would place it, so that no chip is dropped unsaid.
"""
import generations
from chip_tables import leaves_out, shown

VENDOR = {"NVIDIA": 0x10DE, "AMD": 0x1002, "Intel": 0x8086}
GENERATION_VENDOR = {key: VENDOR[vendor] for key, vendor, *_ in generations.GENERATIONS}


def ids(vendor, device):
    return f"{vendor:04x}:{device:04x}"


def described(chip):
    names = [name for name in chip.names if name]
    return f"{names[0] if names else '(no name)'} ({chip.source})"


class Placement:
    """profile_of {(vendor, device): profile} of every chip some profile
    lists; notes for the maintainer; errors that stop the script."""

    def __init__(self, chips, virtual, rows, left_out, profile_vendor, chips_path, left_out_path):
        self.profile_of, self.notes, self.errors, self.unplaced = {}, [], [], []
        self.rows, self.left_out = rows, left_out
        tables = {(chip.vendor, chip.device): chip for chip in chips}
        for chip in chips:
            if chip.generation:
                self.profile_of[(chip.vendor, chip.device)] = generations.GENERATION_PROFILE[chip.generation]
        for element, vendor, devices in virtual:
            for device in devices:
                self.profile_of[(vendor, device)] = element
        self.row_profile = {}
        for row in rows:
            where = f"{shown(chips_path)}:{row.line}: {ids(row.vendor, row.device)}"
            profile = self._row_profile(row, where, profile_vendor)
            if profile is None:
                continue
            self.row_profile[row] = profile
            key = (row.vendor, row.device)
            listed = tables.get(key)
            before = self.profile_of.get(key)
            if listed and listed.generation:
                if row.placement in (listed.generation, before):
                    self.notes.append(f"{where}: the drivers' tables place it now, in {listed.generation} as "
                                      f"this row does ({described(listed)}): the row can go")
                else:
                    self.notes.append(f"{where}: the drivers' tables place it now in {listed.generation} "
                                      f"({before}), this row in {row.placement} ({profile}); the row's "
                                      f"stands while it is there ({described(listed)})")
            elif listed:
                self.notes.append(f"{where}: the drivers' tables list it ({described(listed)}) but place it in no "
                                  f"generation: {listed.missing}; the row keeps it in {row.placement}")
            elif before:
                self.notes.append(f"{where}: pci.ids places it now in {before} ({described_name(key, listed)}), "
                                  f"this row in {profile}; the row's stands while it is there")
            self.profile_of[key] = profile
        used = set()
        for chip in chips:
            key = (chip.vendor, chip.device)
            if chip.generation or key in self.profile_of:
                continue
            reasons = [row for row in left_out if leaves_out(row, chip)]
            used.update(reasons)
            if not reasons:
                self.unplaced.append(chip)
        for row in left_out:
            if row in used:
                continue
            where = f"{shown(left_out_path)}:{row.line}"
            if row.device is None:
                self.notes.append(f"{where}: /{row.pattern.pattern}/ leaves out no chip of the tables: the row can go")
                continue
            key = (row.vendor, row.device)
            if key in self.profile_of:
                self.notes.append(f"{where}: {ids(*key)} is placed now ({self.profile_of[key]}): the row can go")
            else:
                self.notes.append(f"{where}: the drivers' tables list no chip {ids(*key)}: the row can go")
        if self.unplaced:
            one = len(self.unplaced) == 1
            self.errors.append(f"{len(self.unplaced)} display chip{'' if one else 's'} of the drivers' tables "
                               f"{'is' if one else 'are'} in no generation, and {shown(left_out_path)} does not "
                               f"leave {'it' if one else 'them'} out:")
            for chip in self.unplaced:
                self.errors.append(f"  {ids(chip.vendor, chip.device)}  {described(chip)}: {chip.missing}")
            self.errors.append(f"Place each: give its family's rule as said, or add a row to {shown(chips_path)} "
                               f"('vendor:device | generation | name'); or, where no profile should list it, "
                               f"a row with the reason to {shown(left_out_path)}.")

    def _row_profile(self, row, where, profile_vendor):
        if row.placement in generations.GENERATION_PROFILE:
            profile, vendor = generations.GENERATION_PROFILE[row.placement], GENERATION_VENDOR[row.placement]
        elif row.placement in profile_vendor:
            profile, vendor = row.placement, profile_vendor[row.placement]
        else:
            self.errors.append(f'{where}: "{row.placement}" is neither a generation (make-profiles.py '
                               f"--generations-table) nor a profile ({', '.join(profile_vendor)})")
            return None
        if row.vendor not in profile_vendor.values():
            self.errors.append(f"{where}: vendor {row.vendor:04x} has no rule: no profile is for its chips "
                               f"(the profiles' vendors are {', '.join(sorted({f'{v:04x}' for v in profile_vendor.values()}))})")
            return None
        if vendor != row.vendor:
            self.errors.append(f'{where}: "{row.placement}" is for vendor {vendor:04x}\'s chips, not {row.vendor:04x}\'s')
            return None
        return profile

    def members(self, element):
        """The device ids the profile lists, in order."""
        return sorted(device for (_vendor, device), profile in self.profile_of.items() if profile == element)


def described_name(key, chip):
    return described(chip) if chip else ids(*key)
