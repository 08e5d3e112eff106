#pragma once
// Pre-labelling a folder with a model the user has: what the model finds becomes proposals (shapes
// marked with the model's confidence) for a person to accept or reject; they are added through the
// one change point as every edit.

#include "editing/editing_context.hpp"
#include "prelabel/detector.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tracewell {

// A share of a folder for one of several jobs: every `count`-th image from the `index`-th (from 0).
struct Shard {
    int index = 0;
    int count = 1;
};

struct PrelabelRequest {
    std::filesystem::path model;
    std::optional<std::filesystem::path> classesFile;  // names for a model whose metadata has none
    DetectionThresholds thresholds;
    bool onlyEmpty = false;  // only the images holding no shape
    Shard shard;
};

// The images of the shard, in folder order; with `onlyEmpty`, those holding no shape.
std::vector<int32_t> imagesToPrelabel(const Workspace& ws, bool onlyEmpty, Shard shard);

// The detections added to the image as proposals: a rectangle per box, a polygon per outline, their
// classes registered in the list of their kind. The number added.
std::size_t addProposals(Workspace& ws, int32_t image, const std::vector<Detection>& detections);

// Loads the model, runs it over the images (a progress line each) and adds every proposal as one
// change, then reports. Failed with the model's message, nothing added, when the model cannot be used.
Outcome prelabelFolder(EditingContext& context, const PrelabelRequest& request);

}  // namespace tracewell
