/*
 * Builds the French/English pairs from texts.def in the same order as the Text enum, so each
 * enumerator's value indexes its own entry. The message helpers join texts around quoted names.
 */
#include "foundations/texts.hpp"

#include <array>

namespace tracewell {

namespace {

struct Bilingual {
    std::string fr;
    std::string en;
};

const std::array table{
#define TEXT(id, fr, en) Bilingual{fr, en},
#include "foundations/texts.def"
#undef TEXT
};

}  // namespace

const std::string& tr(Text id, int32_t langue)
{
    // at() throws std::out_of_range for an id beyond the table.
    const Bilingual& entry = table.at(static_cast<std::size_t>(id));
    return langue == 0 ? entry.fr : entry.en;
}

std::string folderExistsMessage(const std::string& name, int32_t langue)
{
    return tr(Text::FolderExistsPrefix, langue) + " \"" + name + "\" " + tr(Text::FolderExistsSuffix, langue);
}

std::string folderTaskMessage(Text lead, const std::string& path, int32_t langue)
{
    return tr(lead, langue) + " \"" + path + "\" " + tr(Text::ForProcessing, langue);
}

}  // namespace tracewell
