// A command line run by the shell, as a maintainer types it, with what it
// printed on each stream (kept in files of the test's `folder`) and its exit
// status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

struct ShellOutcome {
    int status;  // -1 when the command did not exit by itself
    std::string out, err;
};

inline ShellOutcome RunInShell(const std::string& line, const TempFolder& folder)
{
    const std::string command =
        line + " >'" + (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "out"), ReadFile(folder / "err")};
}
