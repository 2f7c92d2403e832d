// A fresh folder under the temporary directory for one test, removed with
// everything in it afterwards; the current directory is restored too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return m_path; }
    fs::path operator/(std::string_view name) const { return m_path / name; }

private:
    fs::path m_path;
    fs::path m_previousCurrent;
};

void WriteFile(const fs::path& path, std::string_view bytes);
std::string ReadFile(const fs::path& path);
// Names in `folder`, hidden ones included, sorted.
std::vector<std::string> Entries(const fs::path& folder);
// Sets the times of `path` (not of what a link names) back by a day.
void MakeADayOld(const fs::path& path);
