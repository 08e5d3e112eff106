/*
 * Provides guards for a scratch folder and for the working directory, plus reading and writing
 * whole files. Each guard undoes its effect in its destructor and ignores errors there.
 */
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "tracewell-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so it needs the writable copy
    // held in `pattern`.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Owner rights are restored on the top folder first so that remove_all can work even if a test
    // took them away.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void writeTextFile(const fs::path& file, const std::string& content)
{
    std::ofstream out(file, std::ios::binary);
    out << content;
    // The stream is checked after the write, so both an open failure and a write failure throw.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string readTextFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

WorkingDirectory::WorkingDirectory(const fs::path& folder) : previous_(fs::current_path())
{
    fs::current_path(folder);
}

WorkingDirectory::~WorkingDirectory()
{
    std::error_code ec;
    fs::current_path(previous_, ec);
}

}  // namespace tracewell
