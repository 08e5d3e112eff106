#pragma once
// A model run over many images: the pictures are decoded on a thread of their own, a few ahead,
// while the model runs on the caller's thread, so decoding and inference overlap on the cores. At
// most a few decoded pictures wait at once: memory stays flat however many images there are.

#include "prelabel/detector.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tracewell {

// What the model found in one picture.
struct PictureDetections {
    int32_t image = -1;                 // its index in the folder
    std::vector<Detection> detections;  // the most confident first
    std::string unreadable;             // why the picture could not be read; empty when it was
};

// `each` gets the images' results in the order of `images`; it returns false to stop the pass.
void runPrelabelPass(Detector& detector, const std::filesystem::path& directory, const std::vector<std::string>& names,
                     const std::vector<int32_t>& images, const DetectionThresholds& thresholds,
                     const std::function<bool(PictureDetections)>& each);

}  // namespace tracewell
