/*
 * Lists a folder's regular files that have one extension, sorted by name.
 */
#include "formats/common/folder_files.hpp"

#include <algorithm>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

std::vector<std::string> filesWithExtension(const fs::path& folder, const std::string& extension,
                                            const std::set<std::string>& except)
{
    std::vector<std::string> names;
    std::error_code ec;
    // Any error ends the loop, so a listing that fails partway returns the names read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        // path::extension includes the leading dot, so `extension` must include it too. A file
        // whose type cannot be read counts as not regular and is left out.
        if (it->path().extension() == extension && !except.contains(name) && it->is_regular_file(typeError))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tracewell
