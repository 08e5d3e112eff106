#pragma once
// What a look at a folder found of one format of annotation files, before anything is loaded.

#include "app/in_place_work.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace tracewell {

struct OwnFilesFound {
    InPlaceWork work;                                  // the format, where its files are, per image what is known
    std::size_t imagesWithFile = 0;                    // how many images have a file
    std::vector<std::optional<std::size_t>> listed;    // LabelMe: by image, the shapes its file lists
};

}  // namespace tracewell
