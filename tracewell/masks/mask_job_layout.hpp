#pragma once
// The mask job folder, the one contract between the desktop program, which writes it, and
// stencilor, which reads it and paints the masks. Both take the names from here. Text files have
// one entry per line, lines ended by CR LF.
//
// Plain C++ only: stencilor includes it and links neither Qt nor the core library.

#include <string>

namespace tracewell::mask_job {

// Line 1 the mask colour, line 2 the background colour, each "R,G,B" in decimal; line 3 the mask
// transparency, line 4 the background transparency, in percent.
inline constexpr char paramsFile[] = "params.txt";
inline constexpr char colourSeparator = ',';

// The names of the open folder's images, in the image list's order.
inline constexpr char imagesFile[] = "images.txt";

// The open folder's files.
inline constexpr char imagesFolder[] = "images";

// One file per image (polygonFileName), one line per polygon: "X|Y|" for every vertex.
inline constexpr char polygonsFolder[] = "polygons";
inline constexpr char coordinateSeparator = '|';

// Empty when the job is written; stencilor puts one PNG per image here (maskFileName).
inline constexpr char masksFolder[] = "masks";

inline std::string polygonFileName(const std::string& imageName)
{
    return imageName + ".txt";
}

// stencilor's exit status when every image it could read has its mask and the others could not be
// read: the run is whole but for them, as a folder's other tools skip a picture they cannot read.
inline constexpr int unreadableImagesStatus = 3;

// `stem` is the image name up to, not including, its last ".".
inline std::string maskFileName(const std::string& stem)
{
    return stem + ".png";
}

}  // namespace tracewell::mask_job
