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
    if (const fs::path folder = executableFolder(); !folder.empty() && access(folder.c_str(), W_OK) == 0)
        return folder;
    const fs::path data = userDataFolder();
    fs::create_directories(data, ec);
    return data;
}

}  // namespace tracewell
