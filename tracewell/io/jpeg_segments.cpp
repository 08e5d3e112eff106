/*
 * Walks a JPEG's header from after SOI up to the start of scan and uses that segment list for two
 * jobs: it sets the EXIF Orientation short to 1 in place, and it guesses the encoder quality by
 * matching the first luminance quantization table against the scaled standard table for each
 * quality from 1 to 100. The TIFF reader uses offsets relative to the TIFF header inside the EXIF
 * segment, and each read is checked against the segment's end first, so a damaged block yields
 * false.
 */
#include "io/jpeg_segments.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace tracewell {

namespace {

constexpr uint8_t startOfScan = 0xDA;
constexpr uint8_t quantizationTables = 0xDB;
constexpr uint8_t exifSegment = 0xE1;

// Reads two bytes as one big-endian number, the way JPEG stores lengths and 16-bit table entries;
// callers make sure at + 1 is inside.
std::size_t bigEndian16(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
}

// Reads and writes the TIFF numbers of an EXIF block in its byte order.
struct TiffBlock {
    // Refers to the whole JPEG vector. start is where the TIFF header begins and size is how much
    // of the EXIF segment follows it.
    std::vector<uint8_t>& bytes;
    std::size_t start = 0;
    std::size_t size = 0;
    bool bigEndian = false;

    // Testing offset <= size first keeps size - offset from wrapping when a file gives a huge
    // offset.
    bool holds(std::size_t offset, std::size_t length) const { return offset <= size && length <= size - offset; }

    // Builds the value most significant byte first, taking bytes from the front for MM and from
    // the back for II: bytes 01 02 give 0x0102 for MM and 0x0201 for II.
    uint32_t number(std::size_t offset, std::size_t length) const
    {
        uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const uint32_t byte = bytes[start + offset + (bigEndian ? i : length - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }

    void setShort(std::size_t offset, uint16_t value)
    {
        bytes[start + offset + (bigEndian ? 0 : 1)] = static_cast<uint8_t>(value >> 8);
        bytes[start + offset + (bigEndian ? 1 : 0)] = static_cast<uint8_t>(value & 0xFF);
    }
};

// Reads the byte-order mark and the offset of the first directory from the 8-byte header. It then
// scans that directory's 12-byte entries (tag 2, type 2, count 4, value 4); no other directory is
// searched.
bool setOrientationInTiff(TiffBlock tiff)
{
    constexpr uint32_t orientationTag = 0x0112;
    constexpr uint32_t shortType = 3;
    if (!tiff.holds(0, 8))
        return false;
    if (tiff.bytes[tiff.start] == 'M' && tiff.bytes[tiff.start + 1] == 'M')
        tiff.bigEndian = true;
    else if (tiff.bytes[tiff.start] != 'I' || tiff.bytes[tiff.start + 1] != 'I')
        return false;
    const std::size_t directory = tiff.number(4, 4);
    if (!tiff.holds(directory, 2))
        return false;
    const std::size_t entries = tiff.number(directory, 2);
    for (std::size_t k = 0; k < entries; ++k) {
        const std::size_t entry = directory + 2 + 12 * k;
        if (!tiff.holds(entry, 12))
            return false;
        if (tiff.number(entry, 2) != orientationTag)
            continue;
        // Only a single SHORT is changed. It sits in the first two bytes of the value field at
        // entry + 8.
        if (tiff.number(entry + 2, 2) != shortType || tiff.number(entry + 4, 4) != 1)
            return false;
        tiff.setShort(entry + 8, 1);
        return true;
    }
    return false;
}

// The standard luminance table of the JPEG standard's annex K, in the zigzag order files store it.
constexpr std::array<int, 64> standardLuminanceZigzag{
    16, 11, 12, 14, 12, 10, 16, 14, 13, 14, 18, 17, 16, 19, 24, 40, 26, 24, 22, 22, 24, 49,
    35, 37, 29, 40, 58, 51, 61, 60, 57, 51, 56, 55, 64, 72, 92, 78, 64, 68, 87, 69, 55, 56,
    80, 109, 81, 87, 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};

// The table libjpeg makes for `quality`, baseline (entries up to 255).
std::array<int, 64> scaledLuminance(int quality)
{
    // Example: quality 90 gives a scale of 20, so the entry 16 becomes (16 * 20 + 50) / 100 = 3.
    // Quality 25 gives 5000 / 25 = 200, so the same entry becomes 32. Quality must be at least 1,
    // and the only caller's loop ensures it.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::array<int, 64> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::clamp((standardLuminanceZigzag[i] * scale + 50) / 100, 1, 255);
    return table;
}

}  // namespace

// Each segment is FF, the marker, a 2-byte length that counts itself, then data. For FF E0 00 10
// at offset 2, the list gets {0xE0, 2, 18} and reading continues at 20.
std::vector<JpegSegment> jpegHeaderSegments(const std::vector<uint8_t>& jpeg)
{
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        throw std::runtime_error("not a JPEG file");
    std::vector<JpegSegment> segments;
    std::size_t at = 2;
    while (true) {
        while (at + 1 < jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] == 0xFF)
            ++at;  // fill bytes
        if (at + 4 > jpeg.size() || jpeg[at] != 0xFF)
            throw std::runtime_error("the JPEG header is cut or damaged");
        const uint8_t marker = jpeg[at + 1];
        if (marker == startOfScan)
            return segments;
        const std::size_t length = bigEndian16(jpeg, at + 2);
        // A length under 2 cannot hold itself. Since at + 4 <= size, the subtraction cannot wrap.
        if (length < 2 || length > jpeg.size() - at - 2)
            throw std::runtime_error("the JPEG header is cut or damaged");
        segments.push_back({marker, at, length + 2});
        at += length + 2;
    }
}

bool isMetadataSegment(uint8_t marker)
{
    return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

bool setExifOrientationToOne(std::vector<uint8_t>& jpeg)
{
    static constexpr uint8_t exifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg)) {
        const std::size_t data = segment.offset + 4;
        if (segment.marker != exifSegment || segment.size < 4 + sizeof exifHeader ||
            !std::equal(std::begin(exifHeader), std::end(exifHeader), jpeg.begin() + static_cast<std::ptrdiff_t>(data)))
            continue;
        // The first EXIF segment is the one readers take.
        const std::size_t tiff = data + sizeof exifHeader;
        // Returns even when the tag is missing, so a later EXIF segment is never tried.
        return setOrientationInTiff({jpeg, tiff, segment.offset + segment.size - tiff});
    }
    return false;
}

int estimatedJpegQuality(const std::vector<uint8_t>& jpeg)
{
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg)) {
        if (segment.marker != quantizationTables)
            continue;
        const std::size_t end = segment.offset + segment.size;
        for (std::size_t at = segment.offset + 4; at < end;) {
            // The high nibble gives the precision and the low nibble gives the table number. One
            // DQT segment may hold several tables.
            const bool wide = (jpeg[at] >> 4) != 0;  // 16-bit entries
            const std::size_t tableSize = 1 + 64 * (wide ? 2 : 1);
            // A truncated table ends this segment's search and moves on to the next DQT.
            if (tableSize > end - at)
                break;
            // Only table 0 is compared, by the sum of absolute differences. The strict < keeps the
            // lowest quality on ties.
            if ((jpeg[at] & 0x0F) == 0) {
                int best = 90;
                long bestDistance = std::numeric_limits<long>::max();
                for (int quality = 1; quality <= 100; ++quality) {
                    const std::array<int, 64> table = scaledLuminance(quality);
                    long distance = 0;
                    for (std::size_t i = 0; i < 64; ++i) {
                        const int entry = wide ? static_cast<int>(bigEndian16(jpeg, at + 1 + 2 * i)) : jpeg[at + 1 + i];
                        distance += std::abs(entry - table[i]);
                    }
                    if (distance < bestDistance) {
                        best = quality;
                        bestDistance = distance;
                    }
                }
                return best;
            }
            at += tableSize;
        }
    }
    return 90;
}

}  // namespace tracewell
