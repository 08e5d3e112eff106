#pragma once
// Finding images by file name, for imports that match many records against the open folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tracewell {

class ImageNames {
public:
    // `images` must outlive this object.
    explicit ImageNames(const std::vector<std::string>& images);

    // Position of the first image named exactly `name` (case-sensitive), or -1.
    int32_t indexOf(std::string_view name) const;

private:
    std::unordered_map<std::string_view, int32_t> index_;
};

}  // namespace tracewell
