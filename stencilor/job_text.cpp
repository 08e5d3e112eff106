/*
 * Reads job files into lines, cuts lines into pieces and converts numbers. A parse error becomes a
 * JobError that carries a place from placeInFile, while a file that cannot be read is only
 * reported on the given stream. toInteger does its own range check in 64-bit arithmetic.
 */
#include "stencilor/job_text.hpp"

#include "io/file_io.hpp"

#include <cctype>
#include <limits>

std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path, std::ostream& err)
{
    try {
        return tracewell::splitLines(tracewell::readFileText(path));
    } catch (const std::exception&) {
        err << "Could not open the file - '" << path.string() << "'" << std::endl;
        return std::nullopt;
    }
}

std::vector<std::string> splitLine(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Each separator found closes a piece: "1|2|" gives "1", "2" and then an empty tail piece.
    for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Even an empty text yields one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<int32_t> toInteger(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    int64_t magnitude = 0;
    // The limit is one past the int32 maximum, so "-2147483648" passes while "2147483648" fails
    // the later check.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping here keeps a long run of digits from overflowing the 64-bit magnitude.
        if (magnitude > limit)
            return std::nullopt;
    }
    if (i == firstDigit)
        return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string placeInFile(const std::filesystem::path& file, std::size_t lineIndex)
{
    return "'" + file.string() + "', line " + std::to_string(lineIndex + 1);
}

int32_t integerAt(const std::string& piece, const std::filesystem::path& file, std::size_t lineIndex)
{
    if (const auto value = toInteger(piece))
        return *value;
    throw JobError{"Error in " + placeInFile(file, lineIndex) + ": '" + piece + "' is not an integer"};
}
