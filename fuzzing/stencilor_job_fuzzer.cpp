// The reading side of stencilor's job: "params.txt", "images.txt" and a polygon file (cut at NUL
// bytes), read and converted as the job does, the polygons filled into a small mask. Bad text may
// only end in a JobError.
#include "stencilor/blend_tables.hpp"
#include "stencilor/image_names.hpp"
#include "stencilor/job_params.hpp"
#include "stencilor/job_text.hpp"
#include "stencilor/polygon_lines.hpp"
#include "drivers/input_parts.hpp"
#include "support/temp_dir.hpp"

#include <opencv2/imgproc.hpp>

#include <fstream>
#include <sstream>
#include <string_view>

using namespace tracewell;

namespace {

std::vector<std::string> linesOf(const std::filesystem::path& file, std::string_view content)
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    std::ostringstream err;
    return readLines(file, err).value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const TempDir tmp;
    const auto input = inputParts({reinterpret_cast<const char*>(data), size}, 3);
    try {
        const MaskParams params = parseParams(linesOf(tmp / "params.txt", input[0]));
        (void)makeBlendTables(params);
    } catch (const JobError&) {
    }
    for (const std::string& name : linesOf(tmp / "images.txt", input[1]))
        if (staysInJobFolders(name))
            (void)maskStem(name);
    const auto polygons = linesOf(tmp / "polygons.txt", input[2]);
    cv::Mat mask = cv::Mat::zeros(16, 16, CV_8UC1);
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        try {
            const Contour contour = parsePolygonLine(polygons[i], "polygons.txt", i);
            if (!contour.empty())
                cv::fillPoly(mask, std::vector<Contour>{contour}, cv::Scalar(255), cv::LINE_8, 0);
        } catch (const JobError&) {
        }
    }
    return 0;
}
