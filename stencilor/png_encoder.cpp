#include "stencilor/png_encoder.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::array<uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t subFilter = 1;
// The compressed data goes in several IDAT chunks, as libpng writes it, rather than one of tens of
// megabytes that a reader with a chunk size limit might refuse.
constexpr std::size_t idatChunkBytes = std::size_t{1} << 20;
// Above this share of zero bytes after filtering the content is mostly runs (a binary mask, flat
// colour) and compresses at level 2 in less time than at level 1.
constexpr double runsShare = 0.5;

void appendBigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, std::size_t length)
{
    appendBigEndian32(out, static_cast<uint32_t>(length));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + length);
    appendBigEndian32(out, libdeflate_crc32(0, out.data() + typeAt, type.size() + length));
}

libdeflate_compressor* compressor(int level)
{
    libdeflate_compressor* made = libdeflate_alloc_compressor(level);
    if (made == nullptr)
        throw std::bad_alloc();
    return made;
}

}  // namespace

PngEncoder::PngEncoder() : fastest_(compressor(1)), runs_(compressor(2)) {}

PngEncoder::~PngEncoder()
{
    libdeflate_free_compressor(fastest_);
    libdeflate_free_compressor(runs_);
}

double PngEncoder::filterRows(const cv::Mat& bgr)
{
    const auto width = static_cast<std::size_t>(bgr.cols);
    const std::size_t stride = 1 + 3 * width;
    rows_.resize(stride * static_cast<std::size_t>(bgr.rows));
    std::size_t zeros = 0;
    for (int y = 0; y < bgr.rows; ++y) {
        const uint8_t* source = bgr.ptr<uint8_t>(y);
        uint8_t* row = rows_.data() + stride * static_cast<std::size_t>(y);
        row[0] = subFilter;
        uint8_t* rgb = row + 1;
        // "sub": each byte less the same channel of the pixel on its left (none for the first).
        rgb[0] = source[2];
        rgb[1] = source[1];
        rgb[2] = source[0];
        for (std::size_t i = 3; i < 3 * width; i += 3) {
            rgb[i] = static_cast<uint8_t>(source[i + 2] - source[i - 1]);
            rgb[i + 1] = static_cast<uint8_t>(source[i + 1] - source[i - 2]);
            rgb[i + 2] = static_cast<uint8_t>(source[i] - source[i - 3]);
        }
        zeros += static_cast<std::size_t>(std::count(rgb, rgb + 3 * width, uint8_t{0}));
    }
    return rows_.empty() ? 0.0 : static_cast<double>(zeros) / static_cast<double>(rows_.size());
}

const std::vector<uint8_t>& PngEncoder::encode(const cv::Mat& bgr)
{
    if (bgr.type() != CV_8UC3 || bgr.empty())
        throw std::invalid_argument("a PNG mask is made of a 3-channel 8-bit image");
    libdeflate_compressor* deflater = filterRows(bgr) > runsShare ? runs_ : fastest_;
    stream_.resize(libdeflate_zlib_compress_bound(deflater, rows_.size()));
    const std::size_t length =
        libdeflate_zlib_compress(deflater, rows_.data(), rows_.size(), stream_.data(), stream_.size());
    if (length == 0)
        throw std::runtime_error("the PNG data could not be compressed");

    file_.clear();
    file_.reserve(length + length / idatChunkBytes * 12 + 64);
    file_.insert(file_.end(), signature.begin(), signature.end());
    std::vector<uint8_t> header;
    appendBigEndian32(header, static_cast<uint32_t>(bgr.cols));
    appendBigEndian32(header, static_cast<uint32_t>(bgr.rows));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, colour (RGB), deflate, adaptive filters, no interlace
    appendChunk(file_, "IHDR", header.data(), header.size());
    for (std::size_t at = 0; at < length; at += idatChunkBytes)
        appendChunk(file_, "IDAT", stream_.data() + at, std::min(idatChunkBytes, length - at));
    appendChunk(file_, "IEND", nullptr, 0);
    return file_;
}
