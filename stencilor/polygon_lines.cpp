/*
 * Turns one polygon-file line into integer vertices, pairing consecutive pieces as X then Y.
 */
#include "stencilor/polygon_lines.hpp"

#include "stencilor/job_text.hpp"
#include "tracewell/masks/mask_job_layout.hpp"

Contour parsePolygonLine(const std::string& line, const std::filesystem::path& file, std::size_t lineIndex)
{
    const std::vector<std::string> pieces = splitLine(line, tracewell::mask_job::coordinateSeparator);
    // An odd count leaves the last piece unconverted: "1|2|" gives 3 pieces and so one vertex.
    Contour contour(pieces.size() / 2);
    for (std::size_t j = 0; j < contour.size(); ++j)
        contour[j] = {integerAt(pieces[2 * j], file, lineIndex), integerAt(pieces[2 * j + 1], file, lineIndex)};
    return contour;
}
