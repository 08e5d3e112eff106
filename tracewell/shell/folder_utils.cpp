/*
 * Folder helpers over std::filesystem that use the error_code overloads and report failure as a
 * false result.
 */
#include "shell/folder_utils.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string trimmedFolder(const std::string& path)
{
    std::size_t begin = 0;
    std::size_t end = path.size();
    // Strips bytes up to the space character, controls included, from both ends. One trailing
    // separator is then dropped unless it is the only character, so "/" stays "/".
    while (begin < end && static_cast<unsigned char>(path[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(path[end - 1]) <= ' ')
        --end;
    std::string trimmed = path.substr(begin, end - begin);
    if (trimmed.size() > 1 && trimmed.back() == fs::path::preferred_separator)
        trimmed.pop_back();
    return trimmed;
}

}  // namespace

bool createFolder(const fs::path& path)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    // A folder that already exists counts as success. Only the last level is created.
    return fs::create_directory(path, ec) && !ec;
}

bool CopyFolder(const std::string& FromFld, const std::string& ToFld)
{
    const fs::path from = trimmedFolder(FromFld);
    fs::path to = trimmedFolder(ToFld);
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return false;
    // Copying into an existing folder nests the source: "/a/photos" onto an existing "/b" copies
    // to "/b/photos".
    if (fs::is_directory(to, ec))
        to /= from.filename();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool DelDir(const fs::path& Dir)
{
    std::error_code ec;
    if (!fs::is_directory(Dir, ec))
        return true;
    fs::remove_all(Dir, ec);
    // A missing folder counts as removed; otherwise true only when the folder is really gone.
    return !ec && !fs::exists(Dir, ec);
}
