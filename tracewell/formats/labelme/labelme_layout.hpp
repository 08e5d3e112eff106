#pragma once
// What the LabelMe import and export share: the file each image's shapes live in.

#include <string>

namespace tracewell {

// "<image name without its last extension>.json": "cat.jpg" and "cat.png" both give "cat.json".
inline std::string labelMeFileName(const std::string& imageName)
{
    return imageName.substr(0, imageName.rfind('.')) + ".json";
}

}  // namespace tracewell
