/*
 * Maps a regular file into memory with a private copy-on-write mapping and unmaps it in the
 * destructor. The descriptor is closed right after mapping because the mapping stays valid without
 * it.
 */
#include "io/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tracewell {

MappedFile::MappedFile(const std::filesystem::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open \"" + file.string() + "\": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A directory or any other non-regular file is reported as EINVAL.
        const int error = S_ISREG(status.st_mode) ? errno : EINVAL;
        ::close(descriptor);
        throw std::runtime_error("cannot read \"" + file.string() + "\": " + std::strerror(error));
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // Mapping zero bytes would fail, so an empty file keeps data_ null and bytes() gives an empty
    // span.
    if (size_ > 0) {
        // All pages at once: one call instead of a fault per page.
        void* mapped = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
        if (mapped == MAP_FAILED) {
            // errno is saved first because close may change it.
            const int error = errno;
            ::close(descriptor);
            throw std::runtime_error("cannot read \"" + file.string() + "\": " + std::strerror(error));
        }
        data_ = static_cast<char*>(mapped);
    }
    ::close(descriptor);
}

MappedFile::~MappedFile()
{
    if (data_ != nullptr)
        ::munmap(data_, size_);
}

}  // namespace tracewell
