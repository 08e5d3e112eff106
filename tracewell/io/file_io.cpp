#include "io/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tracewell {

std::vector<uint8_t> readFileBytes(const std::filesystem::path& file)
{
    const std::string text = readFileText(file);
    return {text.begin(), text.end()};
}

std::string readFileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open \"" + file.string() + "\": " + std::strerror(errno));
    std::string text;
    in.seekg(0, std::ios::end);
    text.resize(static_cast<std::size_t>(static_cast<std::streamoff>(in.tellg())));
    in.seekg(0, std::ios::beg);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        throw std::runtime_error("cannot read \"" + file.string() + "\"");
    return text;
}

std::vector<uint8_t> readFilePart(const std::filesystem::path& file, std::size_t offset, std::size_t length)
{
    // Without a stream's buffer: image headers are read for every image of a folder.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open \"" + file.string() + "\": " + std::strerror(errno));
    const std::unique_ptr<const int, void (*)(const int*)> closer(&descriptor, [](const int* d) { ::close(*d); });
    std::vector<uint8_t> bytes(length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t read = ::pread(descriptor, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw std::runtime_error("cannot read \"" + file.string() + "\": " + std::strerror(errno));
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

namespace {

// The file a write to `target` lands in: the end of its chain of links, a relative link read from
// its own folder. The kernel's limit of 40 links stops a loop.
std::filesystem::path endOfLinks(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    fs::path file = target;
    for (int links = 0; links <= 40; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec)))
            return file;
        const fs::path next = fs::read_symlink(file, ec);
        if (ec)
            throw std::runtime_error("cannot write \"" + target.string() + "\": " + ec.message());
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    throw std::runtime_error("cannot write \"" + target.string() + "\": too many levels of symbolic links");
}

// Writes all of `bytes` to a new file; false with errno set when it cannot.
bool writeNewFile(const std::filesystem::path& file, std::string_view bytes)
{
    // O_EXCL: never through something already there under the temporary name.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0) {
            const int error = errno;
            ::close(descriptor);
            errno = error;
            return false;
        }
        written += static_cast<std::size_t>(wrote);
    }
    return ::close(descriptor) == 0;  // a full disk may only show when the last bytes are written out
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    namespace fs = std::filesystem;
    // A link is followed, so the file it points to gets the content and the link stays a link;
    // a device, a pipe or a folder is never renamed over.
    const fs::path file = endOfLinks(target);
    std::error_code ec;
    const fs::file_status old = fs::symlink_status(file, ec);
    if (fs::exists(old) && !fs::is_regular_file(old))
        throw std::runtime_error("cannot write \"" + target.string() + "\": it is not a regular file");

    std::random_device seed;
    // Not named after the file: a name near the limit of 255 bytes would make it too long.
    const fs::path temporary = file.parent_path() / (".tracewell-" + std::to_string(seed()) + ".tmp");
    // The messages name the target: the temporary file is ours, not something the user chose.
    if (!writeNewFile(temporary, bytes)) {
        const int error = errno;
        std::error_code ignored;
        if (error != EEXIST)
            fs::remove(temporary, ignored);
        throw std::runtime_error("cannot write \"" + target.string() + "\": " + std::strerror(error));
    }
    if (fs::exists(old))
        fs::permissions(temporary, old.permissions(), ec);
    fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("cannot replace \"" + target.string() + "\": " + ec.message());
    }
}

std::optional<std::string> regularFileProblem(const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status))
        return ec && ec != std::errc::no_such_file_or_directory ? ec.message() : "no such file";
    if (!fs::is_regular_file(status))
        return "not a regular file";
    if (::access(file.c_str(), R_OK) != 0)
        return std::strerror(errno);
    return std::nullopt;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> readFirstLine(const std::filesystem::path& file)
{
    try {
        const auto lines = splitLines(readFileText(file));
        if (lines.empty() || lines.front().empty())
            return std::nullopt;
        return lines.front();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tracewell
