/*
 * Joins translated pieces into "open text, File menu > open-folder item (Ctrl+O)." and adds the
 * examples folder on a second line only when a path is given.
 */
#include "app/first_start_hint.hpp"

#include "foundations/texts.hpp"

namespace tracewell {

std::string firstStartHint(int32_t langue, const std::filesystem::path& examples)
{
    std::string hint = tr(Text::FirstStartOpen, langue) + " " + tr(Text::FileMenu, langue) + " > " +
                       tr(Text::MenuOpenImageFolder, langue) + " (Ctrl+O).";
    if (!examples.empty())
        hint += "\n" + tr(Text::FirstStartExamples, langue) + " " + examples.string();
    return hint;
}

}  // namespace tracewell
