#include "app/language_file.hpp"

#include "io/file_io.hpp"

#include <charconv>
#include <string>

namespace tracewell {

int32_t readLanguageFile(const std::filesystem::path& direxe)
{
    const auto line = readFirstLine(direxe / languageFileName);
    if (!line)
        return 0;
    std::string_view text = *line;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return 0;
    return code;
}

void writeLanguageFile(const std::filesystem::path& direxe, int32_t langue)
{
    try {
        writeFileAtomically(direxe / languageFileName, joinLinesCrLf({std::to_string(langue)}));
    } catch (const std::exception&) {
        // The language is a convenience: a folder that cannot be written must not keep the window open.
    }
}

}  // namespace tracewell
