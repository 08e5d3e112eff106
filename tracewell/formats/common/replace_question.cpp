/*
 * Builds the questions an export asks before writing over existing entries, and the closing line
 * that counts what was replaced.
 */
#include "formats/common/replace_question.hpp"

#include "foundations/texts.hpp"
#include "foundations/ui.hpp"

#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t namesShown = 10;  // a box stays readable; the count says the rest

// Twelve entries give "12" and the translated text, then the first ten file names, one per line,
// then "...".
std::string replacedLines(const std::vector<fs::path>& replaced, int32_t langue)
{
    std::string text = std::to_string(replaced.size()) + " " + tr(Text::ReplacesFiles, langue);
    for (std::size_t i = 0; i < replaced.size() && i < namesShown; ++i)
        text += "\r" + replaced[i].filename().string();
    if (replaced.size() > namesShown)
        text += "\r...";
    return text;
}

}  // namespace

std::vector<fs::path> existingEntries(const std::vector<fs::path>& targets)
{
    std::vector<fs::path> existing;
    for (const fs::path& target : targets) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as existing. A path
        // whose status gives an error is left out of the list.
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found && !ec)
            existing.push_back(target);
    }
    return existing;
}

bool confirmReplacing(Ui& ui, const std::vector<fs::path>& replaced, int32_t langue)
{
    if (replaced.empty())
        return true;
    return ui.confirm(replacedLines(replaced, langue) + "\r" + tr(Text::ReplaceThem, langue));
}

bool confirmWritingInto(Ui& ui, const fs::path& folder, const std::vector<fs::path>& replaced, int32_t langue)
{
    std::error_code ec;
    // is_empty reports an error for a folder that does not exist, so writing into a new folder
    // asks nothing.
    if (fs::is_empty(folder, ec) || ec)
        return true;  // a folder that cannot be listed fails at the first write, with its reason
    std::string text = tr(Text::FolderLead, langue) + " \"" + folder.string() + "\" " +
                       tr(Text::DatasetIntoFolderNotEmpty, langue);
    if (!replaced.empty())
        text += "\r" + replacedLines(replaced, langue);
    return ui.confirm(text + "\r" + tr(Text::GoOn, langue));
}

// A replaced count of zero leaves `closing` unchanged.
std::string withReplacedCount(const std::string& closing, std::size_t replaced, int32_t langue)
{
    if (replaced == 0)
        return closing;
    return closing + "\r" + std::to_string(replaced) + " " + tr(Text::FilesReplaced, langue);
}

}  // namespace tracewell
