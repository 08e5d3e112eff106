/*
 * Reads a whole regular file into private anonymous memory whose start is aligned to 2 MB, and
 * unmaps it in the destructor. The constructor maps the file's size plus one huge page and then
 * reads until that size is reached or the file ends early. An empty file maps nothing and gives an
 * empty span.
 */
#include "io/file_in_memory.hpp"

#include "io/huge_pages.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace tracewell {

namespace {

constexpr std::size_t hugePage = 2 * 1024 * 1024;

[[noreturn]] void cannotRead(const std::filesystem::path& file, int error)
{
    throw std::runtime_error("cannot read \"" + file.string() + "\": " + std::strerror(error));
}

}  // namespace

FileInMemory::FileInMemory(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open \"" + file.string() + "\": " + std::strerror(errno));
    // Closes the descriptor on every way out, each throw included.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&descriptor, [](const int* d) { ::close(*d); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        cannotRead(file, errno);
    if (!S_ISREG(status.st_mode))
        cannotRead(file, EINVAL);
    const auto length = static_cast<std::size_t>(status.st_size);
    if (length == 0)
        return;
    // Anonymous memory, with a huge page's more so that the bytes can start on a boundary of one.
    mappedLength_ = length + hugePage;
    mapping_ = ::mmap(nullptr, mappedLength_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        cannotRead(file, errno);
    }
    // Rounds up to the next multiple of 2 MB. The extra huge page mapped keeps data_ + length
    // inside the mapping: a mapping at 0x1000 puts data_ at 0x200000.
    data_ = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(mapping_) + hugePage - 1) & ~(hugePage - 1));
    preferHugePages(data_, length);
    while (size_ < length) {
        const ssize_t got = ::read(descriptor, data_ + size_, length - size_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::munmap(mapping_, mappedLength_);
            cannotRead(file, error);
        }
        // A file cut short while it is read ends here, with size_ below length.
        if (got == 0)
            break;
        size_ += static_cast<std::size_t>(got);
    }
}

FileInMemory::~FileInMemory()
{
    if (mapping_ != nullptr)
        ::munmap(mapping_, mappedLength_);
}

}  // namespace tracewell
