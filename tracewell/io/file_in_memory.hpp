#pragma once
// A file's bytes read into memory of their own, in 2 MB pages where the system allows it. Not a
// mapping of the file: a mapped file that another program cuts short while it is read kills the
// reader (SIGBUS) at the first page past the new end. The bytes may be rewritten in place.

#include <filesystem>
#include <span>

namespace tracewell {

class FileInMemory {
public:
    // Throws std::runtime_error naming the file. A file cut short while it is read gives what it
    // still held.
    explicit FileInMemory(const std::filesystem::path& file);
    ~FileInMemory();
    FileInMemory(const FileInMemory&) = delete;
    FileInMemory& operator=(const FileInMemory&) = delete;

    std::span<char> bytes() const { return {data_, size_}; }

private:
    void* mapping_ = nullptr;   // the memory taken, of mappedLength_ bytes
    std::size_t mappedLength_ = 0;
    char* data_ = nullptr;      // where the bytes start in it: on a 2 MB boundary
    std::size_t size_ = 0;
};

}  // namespace tracewell
