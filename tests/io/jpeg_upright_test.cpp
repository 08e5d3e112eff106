#include "io/jpeg_upright.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "io/jpeg_segments.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// An ICC profile segment (APP2) right after SOI: any reader must find it again byte for byte.
Bytes withIccSegment(const Bytes& jpeg)
{
    const std::string payload = std::string("ICC_PROFILE") + '\0' + "\x01\x01" + "not a real profile, kept as is";
    const std::size_t length = payload.size() + 2;
    Bytes segment{0xFF, 0xE2, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    Bytes out = jpeg;
    out.insert(out.begin() + 2, segment.begin(), segment.end());
    return out;
}

// What a file says beside its picture: its EXIF segment, and its other metadata segments whole,
// sorted (a lossless turn writes the JFIF segment first).
std::pair<Bytes, std::vector<Bytes>> splitMetadata(const Bytes& jpeg)
{
    std::pair<Bytes, std::vector<Bytes>> split;
    for (const JpegSegment& s : jpegHeaderSegments(jpeg)) {
        if (!isMetadataSegment(s.marker))
            continue;
        Bytes segment(jpeg.begin() + static_cast<std::ptrdiff_t>(s.offset),
                      jpeg.begin() + static_cast<std::ptrdiff_t>(s.offset + s.size));
        if (s.marker == 0xE1)
            split.first = std::move(segment);
        else
            split.second.push_back(std::move(segment));
    }
    std::sort(split.second.begin(), split.second.end());
    return split;
}

// The coded picture: every byte from the first segment that is not metadata to the end.
Bytes codedPictureOf(const Bytes& jpeg)
{
    for (const JpegSegment& s : jpegHeaderSegments(jpeg))
        if (!isMetadataSegment(s.marker))
            return {jpeg.begin() + static_cast<std::ptrdiff_t>(s.offset), jpeg.end()};
    return {};
}

std::vector<Bytes> segmentsWithMarker(const Bytes& jpeg, uint8_t marker)
{
    std::vector<Bytes> segments;
    for (const JpegSegment& s : jpegHeaderSegments(jpeg))
        if (s.marker == marker)
            segments.emplace_back(jpeg.begin() + static_cast<std::ptrdiff_t>(s.offset),
                                  jpeg.begin() + static_cast<std::ptrdiff_t>(s.offset + s.size));
    return segments;
}

int orientationOf(const Bytes& jpeg)
{
    TempDir tmp;
    writeBytes(tmp / "f.jpg", jpeg);
    return readExifOrientation(tmp / "f.jpg");
}

// The orientation whose upright turn undoes that of `orientation`.
int inverseOrientation(int orientation)
{
    return orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
}

}  // namespace

// Sides on whole blocks: every orientation turns without loss, in colour and in grey.
TEST(UprightJpeg, TurnsLosslesslyKeepingEveryMarker)
{
    for (const JpegLayout layout : {JpegLayout::colour420, JpegLayout::grey}) {
        const Bytes plain = jpegBytesAs(texturedPicture(64, 48), layout, 80);
        for (int orientation = 2; orientation <= 8; ++orientation) {
            SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + ", orientation " +
                         std::to_string(orientation));
            const Bytes original = withIccSegment(withExifOrientation(plain, orientation));
            const UprightJpeg upright = uprightJpeg(original, *uprightTransform(orientation));
            EXPECT_TRUE(upright.lossless);
            EXPECT_EQ(orientationOf(upright.bytes), 1);
            EXPECT_EQ(jpegLayout(upright.bytes), layout);
            EXPECT_EQ(jpegSize(upright.bytes), orientation >= 5 ? (ImageSize{48, 64}) : (ImageSize{64, 48}));

            // The EXIF segment differs by the orientation's low byte only; the others are whole.
            const auto [exifBefore, othersBefore] = splitMetadata(original);
            const auto [exifAfter, othersAfter] = splitMetadata(upright.bytes);
            EXPECT_EQ(othersAfter, othersBefore);
            ASSERT_EQ(exifAfter.size(), exifBefore.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < exifBefore.size(); ++i)
                differing += exifAfter[i] != exifBefore[i];
            EXPECT_EQ(differing, 1u);

            // Turned back, the coded picture is the original's byte for byte: no coefficient changed.
            Bytes back = upright.bytes;
            back = uprightJpeg(withExifOrientation(back, inverseOrientation(orientation)),
                               *uprightTransform(inverseOrientation(orientation)))
                       .bytes;
            EXPECT_EQ(codedPictureOf(back), codedPictureOf(original));
        }
    }
}

// Sides that cut blocks: the turn re-encodes, at the file's own tables and subsampling.
TEST(UprightJpeg, EncodesAgainAtTheFilesOwnQualityWhereNoLosslessTurnExists)
{
    for (const JpegLayout layout : {JpegLayout::colour420, JpegLayout::grey}) {
        for (const int quality : {35, 75, 93}) {
            SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + ", quality " + std::to_string(quality));
            const Picture picture = texturedPicture(70, 51);
            const Bytes original = withIccSegment(withExifOrientation(jpegBytesAs(picture, layout, quality), 6));
            const UprightJpeg upright = uprightJpeg(original, RotateFlipType::Rotate90FlipNone);
            EXPECT_FALSE(upright.lossless);
            EXPECT_EQ(orientationOf(upright.bytes), 1);
            EXPECT_EQ(jpegLayout(upright.bytes), layout);
            EXPECT_EQ(jpegSize(upright.bytes), (ImageSize{51, 70}));
            EXPECT_EQ(segmentsWithMarker(upright.bytes, 0xDB), segmentsWithMarker(original, 0xDB));
            EXPECT_EQ(splitMetadata(upright.bytes).second, splitMetadata(original).second);
            // The original is decoded turned as its orientation says.
            const PictureDifference d = pictureDifference(decodeJpeg(upright.bytes), decodeJpeg(original));
            EXPECT_LT(d.mean, 8.0);  // one generation more at the same quality; a wrong turn differs by tens
        }
    }
}

TEST(UprightJpeg, RefusesWhatItCannotTurnOrMark)
{
    const Bytes plain = jpegBytes(markedPicture(64, 48, 0, 0));
    // No orientation tag to set: a turn would be made again at the next opening.
    EXPECT_THROW(uprightJpeg(plain, RotateFlipType::Rotate180FlipNone), std::runtime_error);
    Bytes cut = withExifOrientation(plain, 3);
    cut.resize(cut.size() / 3);
    EXPECT_THROW(uprightJpeg(cut, RotateFlipType::Rotate180FlipNone), std::runtime_error);
}

TEST(JpegSegments, QualityEstimateFindsTheEncodersQuality)
{
    for (const int quality : {1, 10, 50, 75, 90, 95, 100})
        EXPECT_EQ(estimatedJpegQuality(jpegBytes(markedPicture(16, 16, 0, 0), quality)), quality);
}
