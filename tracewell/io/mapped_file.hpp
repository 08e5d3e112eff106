#pragma once
// A file's bytes seen in memory without copying them: the pages the system holds for the file are
// used as they are, which saves reading a large file into a buffer of its own. Writes stay private
// to the process.

#include <filesystem>
#include <span>

namespace tracewell {

class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& file);  // throws std::runtime_error
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<char> bytes() const { return {data_, size_}; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tracewell
