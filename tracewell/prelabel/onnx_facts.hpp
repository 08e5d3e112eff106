#pragma once
// What OpenCV's DNN module does not tell of an ONNX model: its metadata (where trainers write the
// class names) and the shape of its picture input (the side the pictures are letterboxed to).
// Read from the file's protobuf directly, walking only the few fields these live in.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tracewell {

struct OnnxFacts {
    std::vector<std::pair<std::string, std::string>> metadata;  // metadata_props, key and value, in order
    std::vector<int64_t> inputShape;  // the first graph input's dimensions; 0 for one without a fixed size
};

// None when the bytes are not a protobuf message (a truncated field, a length past the end).
std::optional<OnnxFacts> readOnnxFacts(std::span<const uint8_t> bytes);

}  // namespace tracewell
