#pragma once
// Which images of a dataset go to validation: a split that depends only on the images' names, the
// share asked and the seed, so the same folder always splits the same way, on every machine.

#include <cstdint>
#include <string>
#include <vector>

namespace tracewell {

// One flag per image, true for validation. round(n x fraction) images (halves to even) are taken,
// at least one and at most n - 1 when there are two images or more and the fraction lies strictly
// between 0 and 1: those with the smallest keys from a hash of the seed and the name. Adding an
// image to the folder moves at most one other image across the split.
std::vector<bool> validationImages(const std::vector<std::string>& names, double fraction, uint64_t seed);

}  // namespace tracewell
