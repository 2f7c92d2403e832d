// Which PCI id list explain reads: the newest readable one, the preferred
// (the drivers' tables') where two are alike; and the version a database
// says it was made from.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tools/profiles/explain/NewestPciIds.h"

namespace {

TEST(NewestPciIds, TheNewestReadableListWinsAndThePreferredWhereTheyTie)
{
    TempFolder folder;
    const auto list = [&](const std::string& name, const std::string& header) {
        WriteFile(folder / name, header + "10de  NVIDIA Corporation\n");
        return (folder / name).string();
    };
    const std::string y2026 = list("2026.ids", "#\tList of PCI ID's\n#\n#\tVersion: 2026.10.24\n");
    const std::string y2023 = list("2023.ids", "#\tVersion: 2023.04.10\n#\tDate:    2023-04-10 03:15:02\n");
    const std::string also2026 = list("also-2026.ids", "#\tVersion: 2026.10.24\n");
    const std::string unversioned = list("unversioned.ids", "# a list of someone's own\n");
    const std::string missing = (folder / "missing.ids").string();
    std::filesystem::create_directory(folder / "folder.ids");
    const std::string aFolder = (folder / "folder.ids").string();

    const struct {
        std::vector<std::string> candidates;
        std::string chosen;
        bool readable;
    } cases[] = {
        {{y2026, y2023}, y2026, true},
        {{y2023, y2026}, y2026, true},
        {{also2026, y2026}, also2026, true},
        {{missing, y2023}, y2023, true},
        {{aFolder, y2023}, y2023, true},
        {{unversioned, y2023}, y2023, true},
        {{unversioned, missing}, unversioned, true},
        {{missing, aFolder}, aFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.candidates));
        const PciIdsFile chosen = NewestPciIds(c.candidates);
        EXPECT_EQ(chosen.path, c.chosen);
        EXPECT_EQ(chosen.readable, c.readable);
    }
    EXPECT_EQ(NewestPciIds({y2023}).version, "2023.04.10");
}

TEST(NewestPciIds, TheDatabaseNamesTheListItWasMadeFrom)
{
    const struct {
        const char* header;
        const char* version;
    } cases[] = {
        {"<!--\n  as Debian ships them:\n    libdrm-common 2.4.134-3\n    pci.ids 0.0~2026.10.24-1\n-->",
         "2026.10.24"},
        {"<!-- made from\n    pci.ids 2025.01.31\n-->", "2025.01.31"},
        {"<!-- made by hand from no list -->", ""},
        {"<Profiles><P><Search>pci.ids 2026</Search></P></Profiles>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(MadeFromPciIds(c.header), c.version);
    }
}

}  // namespace
