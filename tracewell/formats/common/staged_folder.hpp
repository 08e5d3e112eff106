#pragma once
// A new export folder built under a hidden temporary name beside its target and renamed into
// place once complete, so a failed export leaves neither a half-written folder nor one that would
// block the next attempt.

#include <filesystem>
#include <string>
#include <string_view>

namespace tracewell {

// True when anything (folder, file, link) is at `path`.
bool entryExists(const std::filesystem::path& path);

class StagedFolder {
public:
    // Creates the temporary folder; throws std::runtime_error when it cannot.
    explicit StagedFolder(std::filesystem::path target);
    ~StagedFolder();  // removes the temporary folder unless committed
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Where the files go until commit().
    const std::filesystem::path& path() const { return staging_; }

    void writeFile(const std::string& name, std::string_view bytes);  // throws std::runtime_error

    // Renames the folder to its target; throws std::runtime_error when the target appeared meanwhile
    // or the rename fails.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    bool committed_ = false;
};

}  // namespace tracewell
