#include "stencilor/stencilor_job.hpp"

#include "stencilor/blend_tables.hpp"
#include "stencilor/image_names.hpp"
#include "stencilor/job_params.hpp"
#include "stencilor/job_text.hpp"
#include "stencilor/ordered_workers.hpp"
#include "stencilor/photo_reader.hpp"
#include "stencilor/png_encoder.hpp"
#include "stencilor/polygon_lines.hpp"
#include "io/file_io.hpp"
#include "tracewell/masks/mask_job_layout.hpp"

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <sstream>
#include <unordered_map>

namespace fs = std::filesystem;
namespace job = tracewell::mask_job;

namespace {

fs::path polygonFileOf(const std::string& name)
{
    return fs::path(job::polygonsFolder) / job::polygonFileName(name);
}

// Every coordinate is checked before the first mask, so a bad job leaves no partial result.
// Missing files are reported in order later, while the images are processed.
void checkPolygonFiles(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (!staysInJobFolders(name))
            continue;
        std::ostringstream reportedLater;
        const auto lines = readLines(polygonFileOf(name), reportedLater);
        for (std::size_t i = 0; lines && i < lines->size(); ++i)
            parsePolygonLine((*lines)[i], polygonFileOf(name), i);
    }
}

// `mask` is the buffer of the previous image: one of the same size is cleared, not made anew.
void drawInsideMask(cv::Mat& mask, const std::string& name, cv::Size size, std::ostream& out, std::ostream& err)
{
    mask.create(size, CV_8UC1);
    mask.setTo(0);
    const auto lines = readLines(polygonFileOf(name), err).value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << "processing polygon " << i << std::endl;
        const Contour contour = parsePolygonLine(lines[i], polygonFileOf(name), i);
        if (!contour.empty())
            cv::fillPoly(mask, std::vector<Contour>{contour}, cv::Scalar(255), cv::LINE_8, 0);
    }
}

// How one image's mask ended: an image that cannot be read is skipped, any other failure fails the run.
enum class MaskEnd { made, unreadable, failed };

MaskEnd writeMask(const std::string& name, const BlendTables& tables, std::ostream& out, std::ostream& err)
{
    out << "processing : " << name << " ..." << std::endl;
    if (!staysInJobFolders(name)) {
        err << "Error: the image name '" << name << "' in '" << job::imagesFile
            << "' is refused: it would leave the folders '" << job::imagesFolder << "' and '" << job::masksFolder
            << "'" << std::endl;
        return MaskEnd::failed;
    }
    const fs::path source = fs::path(job::imagesFolder) / name;
    const fs::path target = fs::path(job::masksFolder) / job::maskFileName(maskStem(name));
    // Each worker thread keeps its decoder and buffers from one image to the next.
    thread_local PhotoReader photos;
    thread_local cv::Mat mask;
    thread_local PngEncoder png;
    try {
        // Opaque colours on both sides cover the photo: only its size is needed.
        cv::Mat& image = sourceIgnored(tables) ? photos.readSizeOnly(source) : photos.read(source);
        if (image.empty()) {
            err << "Error: cannot read the image '" << source.string() << "'; no mask for it" << std::endl;
            return MaskEnd::unreadable;
        }
        drawInsideMask(mask, name, image.size(), out, err);
        applyBlend(tables, mask, image);  // the source is not needed afterwards: blend in place
        const std::vector<uint8_t>& file = png.encode(image);
        try {
            // Written aside, then renamed: a run stopped from outside leaves whole masks or none.
            tracewell::writeFileAtomically(target, {reinterpret_cast<const char*>(file.data()), file.size()});
            return MaskEnd::made;
        } catch (const std::runtime_error&) {
            err << "Error: cannot write '" << target.string() << "'" << std::endl;
        }
    } catch (const JobError& e) {  // the polygon file changed since it was checked
        err << e.what() << std::endl;
    } catch (const std::exception& e) {
        err << "Error: no mask for '" << source.string() << "': " << e.what() << std::endl;
    }
    return MaskEnd::failed;
}

// What one image's mask left on the console, held until the images before it have shown theirs.
struct ImageReport {
    std::string out;
    std::string err;
    MaskEnd end = MaskEnd::failed;
};

ImageReport makeMask(const std::string& name, const BlendTables& tables)
{
    std::ostringstream out, err;
    const MaskEnd end = writeMask(name, tables, out, err);
    return {out.str(), err.str(), end};
}

// Names that give the same mask file stay in one chain, in list order, so the later one still
// wins. A refused name writes nothing and makes a chain of its own.
std::vector<std::vector<std::size_t>> chainsByMaskFile(const std::vector<std::string>& names)
{
    std::vector<std::vector<std::size_t>> chains;
    std::unordered_map<std::string, std::size_t> chainOfStem;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!staysInJobFolders(names[i])) {
            chains.push_back({i});
            continue;
        }
        const auto [entry, added] = chainOfStem.try_emplace(maskStem(names[i]), chains.size());
        if (added)
            chains.emplace_back();
        chains[entry->second].push_back(i);
    }
    return chains;
}

}  // namespace

int runStencilorJob(std::ostream& out, std::ostream& err, unsigned workers)
{
    try {
        const auto paramLines = readLines(paramsFile, err);
        if (!paramLines)
            throw JobError{"Error: no masks without '" + std::string(paramsFile) + "'"};
        if (paramLines->size() >= 4) {
            out << "masks color : " << (*paramLines)[0] << std::endl;
            out << "background color : " << (*paramLines)[1] << std::endl;
            out << "masks transparency : " << (*paramLines)[2] << std::endl;
            out << "background transparency : " << (*paramLines)[3] << std::endl;
        }
        const MaskParams params = parseParams(*paramLines);
        const Bgr& colour = params.maskColour;
        out << "[" << int{colour.b} << ", " << int{colour.g} << ", " << int{colour.r} << "]" << std::endl;

        const auto names = readLines(job::imagesFile, err);
        if (!names)
            return 1;
        checkPolygonFiles(*names);
        const BlendTables tables = makeBlendTables(params);
        bool failed = false;
        bool skipped = false;
        forEachInOrder<ImageReport>(
            chainsByMaskFile(*names), names->size(), workers,
            [&](std::size_t i) { return makeMask((*names)[i], tables); },
            [&](const ImageReport& report) {
                out << report.out << std::flush;
                err << report.err << std::flush;
                failed = failed || report.end == MaskEnd::failed;
                skipped = skipped || report.end == MaskEnd::unreadable;
            });
        return failed ? 1 : skipped ? job::unreadableImagesStatus : 0;
    } catch (const JobError& e) {
        err << e.what() << std::endl;
        return 1;
    } catch (const std::exception& e) {  // e.g. a job file that vanished while it was read
        err << "Error: " << e.what() << std::endl;
        return 1;
    }
}
