#pragma once
// Image sizes read once per process: opening a folder, importing and exporting each want the
// size of every image, and reading 2,000 headers three times cost more than the JSON of their
// 100,000 polygons. A size is kept with the identity of the file it was read from (device, inode,
// length, modification and change times) and given again only while the file still shows it, so a
// picture rewritten or replaced since is read again. A file changed in the last seconds is not kept.

#include "io/jpeg_codec.hpp"

#include <chrono>
#include <filesystem>
#include <functional>

namespace tracewell {

// The two readings of a size: imageSize's, of any kind the first bytes tell, and jpegSize's,
// which refuses any other kind. A JPEG's header gives both the same size.
enum class SizeReading { AnyKind, JpegOnly };

struct ReadSize {
    ImageSize size;
    bool startsAsJpeg;  // the file's first bytes are a JPEG's: the other reading gives this size too
};

// The size `read` gives for `file` by `reading`, or the one given before for the same file
// unchanged. Exceptions of `read` pass through and nothing is kept.
ImageSize rememberedSize(const std::filesystem::path& file, SizeReading reading, const std::function<ReadSize()>& read);

// Moves the clock the settling rule reads that far ahead of the real one (zero: the real one), so a
// test sees its files as settled without waiting for them to be.
void setSizeMemoClockAhead(std::chrono::seconds ahead);

}  // namespace tracewell
