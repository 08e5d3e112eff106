#pragma once
// The bilingual message table; the language is chosen when a text is shown.

#include <cstdint>
#include <string>

namespace tracewell {

enum class Text {
#define TEXT(id, fr, en) id,
#include "foundations/texts.def"
#undef TEXT
};

// `langue` 0 is French, any other value English.
const std::string& tr(Text id, int32_t langue);

// "Erreur ! un dossier nommé "<name>" existe dans ce dossier !" and its English form.
std::string folderExistsMessage(const std::string& name, int32_t langue);

// A folder step of an export that failed: `lead` (CannotDeleteFolder, CannotCopyFolder,
// CannotCreateFolder), the path in double quotes, then "pour traitement !" / "for processing !".
std::string folderTaskMessage(Text lead, const std::string& path, int32_t langue);

}  // namespace tracewell
