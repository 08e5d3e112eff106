#include "io/app_folder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

fs::path executableFolder()
{
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable.parent_path();
}

namespace {

// Where `cmake --install` puts the companions, relative to bin/ (set by the build from the install
// layout, so a moved prefix still finds them).
fs::path installedCompanionFolder()
{
    const fs::path folder = executableFolder();
    return folder.empty() ? fs::path() : folder / TRACEWELL_LIBEXEC_FROM_BIN;
}

}  // namespace

bool runsInstalled()
{
    std::error_code ec;
    const fs::path companions = installedCompanionFolder();
    return !companions.empty() && fs::is_directory(companions, ec);
}

fs::path companionProgram(const std::string& name)
{
    return (runsInstalled() ? installedCompanionFolder() : executableFolder()) / name;
}

fs::path examplesFolder()
{
    std::error_code ec;
    const fs::path folder = executableFolder();
    if (folder.empty())
        return {};
    const fs::path examples = (folder / TRACEWELL_DATA_FROM_BIN / "examples").lexically_normal();
    return fs::is_directory(examples, ec) ? examples : fs::path();
}

fs::path userDataFolder()
{
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        data = fs::path(home) / ".local" / "share";
    else {
        std::error_code ec;
        data = fs::temp_directory_path(ec);
    }
    return data / "tracewell";
}

fs::path findDirexe()
{
    std::error_code ec;
    // An installed program never writes beside itself, even where it could (run as root).
    if (const fs::path folder = executableFolder();
        !folder.empty() && !runsInstalled() && access(folder.c_str(), W_OK) == 0)
        return folder;
    const fs::path data = userDataFolder();
    fs::create_directories(data, ec);
    return data;
}

}  // namespace tracewell
