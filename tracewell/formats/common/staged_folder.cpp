/*
 * Builds an export folder under a hidden temporary name beside its target. Files are written into
 * it, and commit renames it to the target. The destructor removes the temporary folder unless
 * commit succeeded, so a failed export leaves nothing at the target.
 */
#include "formats/common/staged_folder.hpp"

#include "io/file_io.hpp"

#include <random>
#include <stdexcept>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

bool entryExists(const fs::path& path)
{
    std::error_code ec;
    // Links are not followed, so a dangling link counts as existing; a status error gives a status
    // of none, which counts as absent.
    return fs::exists(fs::symlink_status(path, ec));
}

StagedFolder::StagedFolder(fs::path target) : target_(std::move(target))
{
    std::random_device seed;
    // The random number keeps two exports into the same parent folder from picking the same
    // temporary name.
    staging_ = target_.parent_path() / ("." + target_.filename().string() + "." + std::to_string(seed()) + ".tmp");
    std::error_code ec;
    // create_directory returns false without an error when the folder already exists, which is why
    // "it exists" is the message then.
    if (!fs::create_directory(staging_, ec))
        throw std::runtime_error("cannot create a folder in \"" + target_.parent_path().string() +
                                 "\": " + (ec ? ec.message() : "it exists"));
}

StagedFolder::~StagedFolder()
{
    if (!committed_) {
        // Errors are ignored because a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(staging_, ignored);
    }
}

void StagedFolder::writeFile(const std::string& name, std::string_view bytes)
{
    writeFileAtomically(staging_ / name, bytes);
}

void StagedFolder::commit()
{
    // rename() would replace an empty folder that appeared meanwhile; refuse that instead.
    if (entryExists(target_))
        throw std::runtime_error("\"" + target_.string() + "\" appeared during the export");
    std::error_code ec;
    fs::rename(staging_, target_, ec);
    if (ec)
        throw std::runtime_error("cannot rename the folder to \"" + target_.string() + "\": " + ec.message());
    // The flag is set only after a successful rename, so a failed commit still lets the destructor
    // remove the temporary folder.
    committed_ = true;
}

}  // namespace tracewell
