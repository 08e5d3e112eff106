/*
 * Maps each image name to its position in the list, keyed by views of the caller's strings.
 */
#include "formats/common/image_names.hpp"

namespace tracewell {

ImageNames::ImageNames(const std::vector<std::string>& images)
{
    index_.reserve(images.size());
    for (std::size_t i = 0; i < images.size(); ++i)
        index_.emplace(images[i], static_cast<int32_t>(i));  // keeps the first of equal names
}

int32_t ImageNames::indexOf(std::string_view name) const
{
    // Looking up by string_view builds no string for each query.
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
}

}  // namespace tracewell
