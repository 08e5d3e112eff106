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

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::random_device seed;
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(seed()) + ".tmp");
    {
        // The messages name the target: the temporary file is ours, not something the user chose.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write \"" + target.string() + "\": " + std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();  // a full disk may only show when the last bytes are written out
        if (!out) {
            const int error = errno;
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw std::runtime_error("cannot write \"" + target.string() + "\": " + std::strerror(error));
        }
    }
    std::error_code ec;
    if (const auto old = fs::status(target, ec); fs::exists(old))
        fs::permissions(temporary, old.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("cannot replace \"" + target.string() + "\": " + ec.message());
    }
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
