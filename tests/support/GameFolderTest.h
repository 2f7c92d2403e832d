// A game folder of its own for each test: the current directory is
// <temp>/bin/linux, so that the program's ../../data/ is <temp>/data. The
// module loader and the engine export are the fakes of tests/support.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "settings/ConfigData.h"
#include "tests/support/FakeModules.h"
#include "tests/support/FakeRenderer.h"
#include "tests/support/Record.h"
#include "tests/support/TempFolder.h"

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override;

    fs::path DataFolder() const { return temp / "data"; }
    fs::path ConfigFile() const { return temp / "data/config.ini"; }
    void WriteConfig(std::string_view text) { WriteFile(ConfigFile(), text); }
    std::unique_ptr<CConfigData> Construct() { return std::make_unique<CConfigData>(); }
    CountingFactory& Factory() { return *static_cast<CountingFactory*>(FakeModules().factory); }

    TempFolder temp;
    FakeRenderer renderer;
};
