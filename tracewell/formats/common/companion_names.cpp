#include "formats/common/companion_names.hpp"

#include "foundations/texts.hpp"

#include <map>

namespace tracewell {

std::optional<std::string> sharedCompanionRefusal(const std::vector<std::string>& images,
                                                  std::string (*fileNameOf)(const std::string&), int32_t langue)
{
    std::map<std::string, const std::string*> imageOfFile;
    for (const std::string& name : images) {
        const auto [it, isNew] = imageOfFile.emplace(fileNameOf(name), &name);
        if (!isNew)
            return tr(Text::SameFilePrefix, langue) + " \"" + *it->second + "\" " + tr(Text::SameFileAnd, langue) +
                   " \"" + name + "\" " + tr(Text::SameFileSuffix, langue) + " \"" + it->first + "\" !";
    }
    return std::nullopt;
}

}  // namespace tracewell
