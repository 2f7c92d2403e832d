#include "tests/support/GameFolderTest.h"

void GameFolderTest::SetUp()
{
    fs::create_directories(temp / "bin/linux");
    fs::create_directories(temp / "data");
    fs::current_path(temp / "bin/linux");
    renderer.OfferAllModes();
    ResetFakeModules(&renderer);
}
