/*
 * Reads a COCO run-length mask and turns it into outlines. readRunLengthMaskSize checks that
 * "size" is [height, width] within maxMaskPixels; readRunLengthMask then reads "counts" either as
 * a list or as pycocotools' string form, and requires the runs to cover exactly height × width
 * pixels. maskOutlines paints the runs, which alternate 0s and 1s down the columns, into an OpenCV
 * image. It returns the simplified outer contours, sorted by their topmost-then-leftmost pixel.
 */
#include "formats/coco_rle/run_length_mask.hpp"

#include "formats/json/json_reader.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tracewell {

namespace {

// 12 and 12.0 alike: some writers give every number a point.
uint64_t wholeNumberOf(const rapidjson::Value& value, const char* what)
{
    if (value.IsUint64())
        return value.GetUint64();
    // A double is accepted only when it is whole and between 0 and maxMaskPixels: 12.0 gives 12,
    // while 12.5 or -1.0 throws.
    if (value.IsDouble() && value.GetDouble() >= 0 && value.GetDouble() <= static_cast<double>(maxMaskPixels) &&
        value.GetDouble() == std::floor(value.GetDouble()))
        return static_cast<uint64_t>(value.GetDouble());
    throw JsonFormatError(std::string(what) + " is not a whole number from 0");
}

// pycocotools' string form: each count in groups of 5 bits, low group first, one character
// ('0' + value) per group with 0x20 set when another group follows and 0x10 in the last group as
// the sign; from the third count on, a count is written as its difference to the one two before.
std::vector<uint64_t> countsOfString(std::string_view text)
{
    std::vector<int64_t> counts;
    std::size_t p = 0;
    while (p < text.size()) {
        int64_t x = 0;
        int k = 0;
        bool more = true;
        while (more) {
            if (p >= text.size())
                throw JsonFormatError("the \"counts\" string ends inside a count");
            // Characters are measured from '0', so anything below it or more than 63 above it is
            // outside the code.
            const int c = static_cast<unsigned char>(text[p]) - 48;
            if (c < 0 || c > 63)
                throw JsonFormatError("the \"counts\" string holds a character that is not part of the code");
            // At most 12 groups of 5 bits (60 bits) per count keep the shift inside int64_t.
            if (k > 11)
                throw JsonFormatError("a count of the \"counts\" string is too long");
            x |= static_cast<int64_t>(c & 0x1f) << (5 * k);
            more = (c & 0x20) != 0;
            ++p;
            ++k;
            // The sign comes from bit 0x10 of the last group: with k groups read, all bits from 5k
            // up are set. For example, the single character '0' + 31 has 0x10 set, so x = 31 | -32
            // = -1.
            if (!more && (c & 0x10) != 0)
                x |= static_cast<int64_t>(-1) * (int64_t{1} << (5 * k));  // the sign, extended
        }
        // counts.size() is this count's index; once it exceeds 2, the count two places back is
        // added to the decoded difference.
        if (counts.size() > 2)
            x += counts[counts.size() - 2];
        // A count that is still negative after the difference is added is refused.
        if (x < 0)
            throw JsonFormatError("the \"counts\" string gives a negative count");
        counts.push_back(x);
    }
    return {counts.begin(), counts.end()};
}

}  // namespace

RunLengthMask readRunLengthMaskSize(const rapidjson::Value& segmentation)
{
    const rapidjson::Value* size = findMember(segmentation, "size");
    // Both members are checked here, so readRunLengthMask can dereference "counts" without testing
    // it.
    if (!size || !findMember(segmentation, "counts"))
        throw JsonFormatError("a run-length mask without \"size\" or \"counts\"");
    if (!size->IsArray() || size->Size() != 2)
        throw JsonFormatError("the \"size\" of a run-length mask is not [height, width]");
    RunLengthMask mask;
    const uint64_t height = wholeNumberOf((*size)[0], "a run-length mask's height");
    const uint64_t width = wholeNumberOf((*size)[1], "a run-length mask's width");
    // A side of 0 passes here; maskOutlines gives no outline for such a mask.
    if (height > maxMaskPixels || width > maxMaskPixels || height * width > maxMaskPixels)
        throw JsonFormatError("a run-length mask of more than " + std::to_string(maxMaskPixels) + " pixels");
    mask.height = static_cast<int32_t>(height);
    mask.width = static_cast<int32_t>(width);
    return mask;
}

RunLengthMask readRunLengthMask(const rapidjson::Value& segmentation)
{
    RunLengthMask mask = readRunLengthMaskSize(segmentation);
    const auto height = static_cast<uint64_t>(mask.height);
    const auto width = static_cast<uint64_t>(mask.width);
    const rapidjson::Value* counts = findMember(segmentation, "counts");
    if (counts->IsString()) {
        mask.counts = countsOfString({counts->GetString(), counts->GetStringLength()});
    } else if (counts->IsArray()) {
        for (const rapidjson::Value& count : counts->GetArray())
            mask.counts.push_back(wholeNumberOf(count, "a count of a run-length mask"));
    } else {
        throw JsonFormatError("the \"counts\" of a run-length mask are neither a list nor a string");
    }
    uint64_t covered = 0;
    for (const uint64_t count : mask.counts) {
        // Each run is bounded before it is summed, and the total must equal height × width: runs 3
        // and 1 fit a 2 × 2 mask, while runs 3 and 2 do not.
        if (count > maxMaskPixels)
            throw JsonFormatError("a run of a run-length mask is longer than any mask");
        covered += count;
    }
    if (covered != height * width)
        throw JsonFormatError("the runs of a run-length mask cover " + std::to_string(covered) + " pixels, not " +
                              std::to_string(height * width));
    return mask;
}

std::vector<std::vector<TPoint>> maskOutlines(const RunLengthMask& mask)
{
    // An empty mask has no outline, and this return also keeps the divisions by height below from
    // dividing by zero.
    if (mask.height == 0 || mask.width == 0)
        return {};
    cv::Mat pixels(mask.height, mask.width, CV_8UC1, cv::Scalar(0));
    const auto height = static_cast<uint64_t>(mask.height);
    const std::size_t rowStep = pixels.step[0];
    // Runs alternate starting with 0s, so odd r are runs of 1s, and positions count down each
    // column in turn.
    uint64_t position = 0;  // down the columns
    for (std::size_t r = 0; r < mask.counts.size(); ++r) {
        const uint64_t end = position + mask.counts[r];
        // A run of 1s is a stretch of each column it crosses: one division a column, not a pixel.
        for (uint64_t at = position; r % 2 == 1 && at < end;) {
            // For example, with height 4 a run over positions 6 to 10 fills rows 2–3 of column 1,
            // then rows 0–2 of column 2.
            const uint64_t row = at % height;
            const uint64_t rows = std::min(height - row, end - at);
            uint8_t* pixel = pixels.data + row * rowStep + at / height;
            for (uint64_t k = 0; k < rows; ++k, pixel += rowStep)
                *pixel = 1;
            at += rows;
        }
        position = end;
    }
    std::vector<std::vector<cv::Point>> contours;
    // RETR_EXTERNAL keeps only outer contours, so a hole inside a region gives no outline of its
    // own.
    cv::findContours(pixels, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::vector<std::vector<TPoint>> outlines;
    outlines.reserve(contours.size());
    for (const std::vector<cv::Point>& contour : contours) {
        std::vector<cv::Point> simplified;
        // Each closed contour is simplified with a tolerance of half a pixel, then its points are
        // converted to doubles.
        cv::approxPolyDP(contour, simplified, 0.5, true);
        std::vector<TPoint> outline;
        outline.reserve(simplified.size());
        for (const cv::Point& p : simplified)
            outline.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        outlines.push_back(std::move(outline));
    }
    // findContours' own order depends on how it scans; raster order of the first pixel does not.
    std::sort(outlines.begin(), outlines.end(), [](const std::vector<TPoint>& a, const std::vector<TPoint>& b) {
        const auto first = [](const std::vector<TPoint>& o) {
            return *std::min_element(o.begin(), o.end(), [](TPoint p, TPoint q) {
                return p.Y != q.Y ? p.Y < q.Y : p.X < q.X;
            });
        };
        const TPoint p = first(a), q = first(b);
        return p.Y != q.Y ? p.Y < q.Y : p.X < q.X;
    });
    return outlines;
}

}  // namespace tracewell
