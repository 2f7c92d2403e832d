// What the player sees while OK waits for another program's lock on the
// settings file, against the headless services: a real save in place of a
// hard-linked file that a reader holds locked for a while.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/afx/FormatString.h"
#include "platform/sys/AtomicFileWriter.h"
#include "platform/win/HeadlessServices.h"
#include "tests/support/TempFolder.h"
#include "ui/ConfigResources.h"
#include "ui/SaveWaitBox.h"

namespace {

using namespace std::chrono_literals;

class SaveWaitBoxTest : public ::testing::Test {
protected:
    SaveWaitBoxTest() { win::UseResources(ConfigResources()); }

    // Saves "new" in place of `target`, with the box listening, while a
    // reader holds the file for `held` (none: not at all).
    bool SaveWhileHeld(std::chrono::milliseconds held)
    {
        const int reader = open(target.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(reader, 0);
        EXPECT_EQ(flock(reader, LOCK_SH), 0);
        if (held == 0ms) close(reader);
        std::thread letGo;
        if (held > 0ms)
            letGo = std::thread([=] {
                std::this_thread::sleep_for(held);
                close(reader);
            });
        bool saved = false;
        {
            CSaveWaitBox box(target.string());
            sys::AtomicFileWriter writer;
            saved = writer.Open(target.c_str()) && writer.Write("new", 3) && writer.Commit();
            cursorDuringTheSave = win::WaitCursorDepth() > 0;
        }
        if (letGo.joinable()) letGo.join();
        return saved;
    }

    void SetUp() override
    {
        WriteFile(target, "old");
        fs::create_hard_link(target, temp / "second-name.ini");  // written in place
    }

    TempFolder temp;
    fs::path target = temp / "config.ini";
    win::HeadlessServices services;
    win::ScopedServices installed{services};
    bool cursorDuringTheSave = false;
};

// The wait goes on long enough to be seen: the box names the file and says
// why the save waits, its progress rises towards the limit, and it goes,
// with the wait cursor, once the file is saved.
TEST_F(SaveWaitBoxTest, AWaitThatLastsShowsTheBoxUntilItEnds)
{
    ASSERT_TRUE(SaveWhileHeld(800ms));
    EXPECT_EQ(ReadFile(target), "new");

    std::string expected;
    AfxFormatString2(expected, IDS_SAVE_WAITING, target.c_str(), "");
    ASSERT_FALSE(services.progress.empty());
    EXPECT_EQ(services.progress.front().text, expected);
    EXPECT_NE(expected.find("другая программа держит его открытым с блокировкой"), std::string::npos);
    EXPECT_GE(services.progress.front().done, 300);
    EXPECT_LE(services.progress.back().done, services.progress.back().total);
    EXPECT_EQ(services.progress.back().total, 5000);
    EXPECT_GT(services.progress.back().done, services.progress.front().done);
    EXPECT_FALSE(services.progressShown);
    EXPECT_TRUE(cursorDuringTheSave);
    EXPECT_EQ(win::WaitCursorDepth(), 0);
    EXPECT_FALSE(services.waitCursorShown);
}

// A save that gets the file at once shows nothing at all, and once the box
// is gone no later save is heard by it.
TEST_F(SaveWaitBoxTest, ASaveThatNeedNotWaitShowsNothing)
{
    ASSERT_TRUE(SaveWhileHeld(0ms));
    EXPECT_TRUE(services.progress.empty());
    EXPECT_EQ(services.waitCursorShows, 0);
    EXPECT_FALSE(cursorDuringTheSave);

    struct Other : sys::LockWaitListener {
        void Waiting(std::chrono::milliseconds, std::chrono::milliseconds) override {}
    } other;
    EXPECT_EQ(sys::SetLockWaitListener(&other), nullptr);
    sys::SetLockWaitListener(nullptr);
}

}  // namespace
