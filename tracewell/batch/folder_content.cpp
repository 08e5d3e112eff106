/*
 * Builds the message shown when an image folder has no image. It counts subfolders and files
 * grouped by upper-case extension, then writes them in the language `langue`, with French word
 * order and punctuation when `langue` is 0.
 */
#include "batch/folder_content.hpp"

#include "foundations/texts.hpp"
#include "io/image_kind.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

std::string noImageMessage(const fs::path& folder, int32_t langue)
{
    std::map<std::string, int> filesByExtension;  // upper case, without the dot; "" for none
    int folders = 0;
    std::error_code ec;
    // A failed open or step ends the scan quietly; the message then reports only what was counted
    // so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read has typeError set and is counted as a file.
        if (it->is_directory(typeError)) {
            ++folders;
            continue;
        }
        // "photo.Gif" gives ".Gif", then "GIF"; "README" and a dot file such as ".hidden", whose
        // filename is its stem, give "" and count as files without an extension.
        std::string extension = it->path().extension().string();
        if (!extension.empty())
            extension.erase(0, 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        ++filesByExtension[extension];
    }
    const bool french = langue == 0;
    std::string found;
    const auto add = [&](const std::string& part) { found += (found.empty() ? "" : ", ") + part; };
    // The map is sorted, so files without an extension come first, then the extensions
    // alphabetically.
    for (const auto& [extension, count] : filesByExtension) {
        const std::string n = std::to_string(count);
        if (extension.empty())
            add(n + " " + tr(Text::FilesWithoutExtension, langue));
        else
            add(french ? n + " " + tr(Text::FilesOfType, langue) + " " + extension
                       : n + " " + extension + " " + tr(Text::FilesOfType, langue));
    }
    if (folders > 0)
        add(std::to_string(folders) + " " + tr(Text::Subfolders, langue));
    std::string text = tr(Text::NoImageIn, langue) + " \"" + folder.string() + "\"" + (french ? " : " : ": ");
    // Nothing counted at all: the folder is reported as empty instead of listing its contents.
    if (found.empty())
        return text + tr(Text::FolderIsEmpty, langue);
    return text + found + (french ? " ; " : "; ") + tr(Text::OnlyImagesListed, langue) + " " + listedExtensions() + ".";
}

}  // namespace tracewell
