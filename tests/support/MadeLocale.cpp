#include "tests/support/MadeLocale.h"

#include <sys/wait.h>

#include <cstdlib>

std::string MakeLocale(const std::filesystem::path& folder, const std::string& name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return "no charmap in " + name;
    std::filesystem::create_directories(folder);
    const std::string command = "localedef -i " + name.substr(0, dot) + " -f " + name.substr(dot + 1) + " '" +
                                (folder / name).string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "localedef could not make " + name + " (the locales package)";
    return {};
}
