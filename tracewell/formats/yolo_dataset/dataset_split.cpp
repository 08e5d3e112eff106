#include "formats/yolo_dataset/dataset_split.hpp"

#include "foundations/rounding.hpp"

#include <algorithm>
#include <numeric>

namespace tracewell {

namespace {

// splitmix64's finaliser: every bit of the input reaches every bit of the key.
uint64_t mixed(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t keyOf(const std::string& name, uint64_t seed)
{
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the name's bytes
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return mixed(h ^ mixed(seed));
}

}  // namespace

std::vector<bool> validationImages(const std::vector<std::string>& names, double fraction, uint64_t seed)
{
    const std::size_t n = names.size();
    auto count = static_cast<std::size_t>(std::max(0, roundHalfEven(static_cast<double>(n) * fraction)));
    if (n >= 2 && fraction > 0 && fraction < 1)
        count = std::clamp<std::size_t>(count, 1, n - 1);
    count = std::min(count, n);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = keyOf(names[i], seed);
    // Ties (equal keys) are broken by position, so the order is total.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : a < b;
    });
    std::vector<bool> validation(n, false);
    for (std::size_t k = 0; k < count; ++k)
        validation[order[k]] = true;
    return validation;
}

}  // namespace tracewell
