/*
 * Whole-folder copies, moves and deletions built on std::filesystem calls that take a
 * std::error_code, so nothing throws and each failure becomes false. moveFolderInto falls back on
 * a recursive copy and DelDir when a rename cannot cross file systems. linkOrCopyFolder checks
 * that the target lies outside the source before linkOrCopyTree recurses.
 */
#include "io/folder_utils.hpp"

#include <algorithm>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Drops leading and trailing bytes up to the space, control bytes included, then one trailing
// separator, but never a lone root: "  /data/imgs/ " gives "/data/imgs", so filename() below is
// "imgs", not empty.
std::string trimmedFolder(const std::string& path)
{
    std::size_t begin = 0;
    std::size_t end = path.size();
    while (begin < end && static_cast<unsigned char>(path[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(path[end - 1]) <= ' ')
        --end;
    std::string trimmed = path.substr(begin, end - begin);
    if (trimmed.size() > 1 && trimmed.back() == fs::path::preferred_separator)
        trimmed.pop_back();
    return trimmed;
}

bool linkOrCopyTree(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // create_directory reports false when the folder already exists, so an existing `to` ends the
    // copy before anything is written.
    if (!fs::create_directory(to, ec))
        return false;
    for (fs::directory_iterator entry(from, ec), end; !ec && entry != end; entry.increment(ec)) {
        const fs::path target = to / entry->path().filename();
        const bool isFolder = entry->is_directory(ec);
        if (ec)
            return false;
        if (isFolder) {
            if (!linkOrCopyTree(entry->path(), target))
                return false;
            continue;
        }
        // For a symbolic link, its canonical path is what gets linked or copied, so the tree holds
        // the file it names.
        const fs::path source = entry->is_symlink() ? fs::canonical(entry->path(), ec) : entry->path();
        if (ec)
            return false;
        fs::create_hard_link(source, target, ec);
        // Where a hard link fails, as across file systems, the file is copied instead.
        if (ec && !fs::copy_file(source, target, ec))
            return false;
    }
    return !ec;
}

bool isInside(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    const fs::path b = fs::weakly_canonical(outer, ec);
    // Compares path elements, not characters: outer /a/b holds /a/b/c and /a/b itself, but not
    // /a/bc.
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

}  // namespace

bool createFolder(const fs::path& path)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    return fs::create_directory(path, ec) && !ec;
}

bool CopyFolder(const std::string& FromFld, const std::string& ToFld)
{
    const fs::path from = trimmedFolder(FromFld);
    fs::path to = trimmedFolder(ToFld);
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return false;
    if (fs::is_directory(to, ec))
        to /= from.filename();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool moveFolderInto(const fs::path& from, const fs::path& into)
{
    std::error_code ec;
    const fs::path to = into / from.filename();
    if (!fs::is_directory(from, ec) || !fs::is_directory(into, ec) || fs::exists(to, ec))
        return false;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return false;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec)
        return false;
    DelDir(from);
    return true;
}

bool DelDir(const fs::path& Dir)
{
    std::error_code ec;
    if (!fs::is_directory(Dir, ec))
        return true;
    fs::remove_all(Dir, ec);
    return !ec && !fs::exists(Dir, ec);
}

bool linkOrCopyFolder(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_directory(from, ec) || isInside(to, from))
        return false;
    return linkOrCopyTree(from, to);
}

}  // namespace tracewell
