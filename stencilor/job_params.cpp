#include "stencilor/job_params.hpp"

#include "stencilor/job_text.hpp"

namespace {

Bgr colourAt(const std::vector<std::string>& lines, std::size_t index)
{
    const std::vector<std::string> pieces = splitLine(lines[index], tracewell::mask_job::colourSeparator);
    // Pieces after the third are ignored and never converted.
    if (pieces.size() < 3)
        throw JobError{"Error in " + placeInFile(paramsFile, index) + ": a color needs three integers R,G,B, not '" +
                       lines[index] + "'"};
    const auto channel = [&](std::size_t piece) {
        // The cast keeps the low 8 bits: 300 becomes 44, and -1 becomes 255.
        return static_cast<uint8_t>(integerAt(pieces[piece], paramsFile, index));
    };
    Bgr colour;
    colour.r = channel(0);
    colour.g = channel(1);
    colour.b = channel(2);
    return colour;
}

}  // namespace

MaskParams parseParams(const std::vector<std::string>& lines)
{
    if (lines.size() < 4)
        throw JobError{"Error: '" + std::string(paramsFile) + "' holds " + std::to_string(lines.size()) +
                       " lines; 4 are needed (mask color, background color, mask transparency, "
                       "background transparency)"};
    MaskParams params;
    params.maskTransparency = integerAt(lines[2], paramsFile, 2);
    params.backgroundTransparency = integerAt(lines[3], paramsFile, 3);
    params.maskColour = colourAt(lines, 0);
    params.backgroundColour = colourAt(lines, 1);
    return params;
}
