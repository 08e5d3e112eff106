#pragma once
// The files of a folder an import looks at beside the ones it reads: the files named after no
// image (counted, so a folder named otherwise than the images does not import nothing in silence)
// and dataset descriptions.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tracewell {

// Names of the regular files of `folder` with extension `extension` (exact case) that are not in
// `except`, sorted. Nothing when the folder cannot be listed.
std::vector<std::string> filesWithExtension(const std::filesystem::path& folder, const std::string& extension,
                                            const std::set<std::string>& except = {});

}  // namespace tracewell
