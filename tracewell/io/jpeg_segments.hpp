#pragma once
// The segments of a JPEG file's header (APPn, COM, DQT, SOF, ...), read and changed in place, for
// putting a JPEG upright without losing what its header holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tracewell {

struct JpegSegment {
    uint8_t marker = 0;      // the byte after 0xFF: 0xE1 for EXIF, 0xDB for quantization tables...
    std::size_t offset = 0;  // of its 0xFF
    std::size_t size = 0;    // marker and length included
};

// The segments between SOI and the first scan, in file order. Throws std::runtime_error when the
// bytes do not start as a JPEG or a segment runs past the end.
std::vector<JpegSegment> jpegHeaderSegments(const std::vector<uint8_t>& jpeg);

// True for the segments an encoder does not make itself: application data (EXIF, ICC profile,
// XMP, ...) and comments.
bool isMetadataSegment(uint8_t marker);

// Sets the EXIF Orientation tag of the first image directory to 1 where it is, in place: every
// other byte stays. False when the file has no such tag or it is not one short number.
bool setExifOrientationToOne(std::vector<uint8_t>& jpeg);

// The quality (1 to 100) whose standard luminance table is closest to the file's first
// quantization table, as the usual encoders scale it; 90 when the file has none.
int estimatedJpegQuality(const std::vector<uint8_t>& jpeg);

}  // namespace tracewell
