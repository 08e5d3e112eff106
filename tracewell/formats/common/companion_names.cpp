/*
 * Groups the images by the companion file that fileNameOf gives each of them, then builds a
 * refusal with one line for every file that two or more images would write. The lines are joined
 * by carriage returns, and the files come in the order they first appear in `images`.
 */
#include "formats/common/companion_names.hpp"

#include "foundations/texts.hpp"

#include <map>
#include <utility>

namespace tracewell {

std::optional<std::string> sharedCompanionRefusal(const std::vector<std::string>& images,
                                                  std::string (*fileNameOf)(const std::string&), int32_t langue)
{
    // Each file with the images that would write it, in the order the files first appear.
    std::map<std::string, std::size_t> groupOfFile;
    // The map gives each file's position in `groups`, and `groups` keeps the first-appearance
    // order; the stored pointers point into `images` and are used only during this call.
    std::vector<std::pair<std::string, std::vector<const std::string*>>> groups;
    for (const std::string& name : images) {
        std::string file = fileNameOf(name);
        // emplace leaves an existing entry untouched, so found.first->second is the group's index
        // whether the file is new or not.
        const auto found = groupOfFile.emplace(file, groups.size());
        if (found.second)
            groups.emplace_back(std::move(file), std::vector<const std::string*>{});
        groups[found.first->second].second.push_back(&name);
    }
    std::string text;
    for (const auto& group : groups) {
        const std::vector<const std::string*>& sharing = group.second;
        if (sharing.size() < 2)
            continue;
        std::string line = tr(Text::SameFilePrefix, langue);
        for (std::size_t k = 0; k < sharing.size(); ++k)
            line += (k == 0 ? " " : k + 1 == sharing.size() ? " " + tr(Text::SameFileAnd, langue) + " " : ", ") +
                    "\"" + *sharing[k] + "\"";
        line += " " + tr(Text::SameFileSuffix, langue) + " \"" + group.first + "\" !";
        text += (text.empty() ? "" : "\r") + line;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

}  // namespace tracewell
