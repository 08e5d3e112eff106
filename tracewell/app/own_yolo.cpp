/*
 * Locates a folder's YOLO label folder, reads its text files as rectangles or polygons, and writes
 * one image's file back. Finding tries candidate folders in order and takes the format from the
 * field count of the first line that has fields. Loading collects the shapes per image through
 * readYoloTextFolder and keeps in the work each file's name, its lines, and whether a line was
 * skipped. Writing matches each current shape against the shapes the work holds for the disk to
 * reuse their lines. It then adds any new class to classes.txt and keeps the line end the files
 * already use.
 */
#include "app/own_yolo.hpp"

#include "formats/common/import_report.hpp"
#include "formats/yolo_boxes/yolo_boxes.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "formats/yolo_text/yolo_dataset_names.hpp"
#include "formats/yolo_text/yolo_text_commands.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "foundations/texts.hpp"
#include "io/file_io.hpp"
#include "model/workspace.hpp"

#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool isFile(const fs::path& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// Where a folder's labels may be, in the order looked at.
std::vector<fs::path> labelFolderCandidates(const fs::path& images)
{
    // For /d/images/train the order is /d/images/train/labels, /d/labels/train, then
    // /d/images/train itself; a path without an "images" part gives only the first and last.
    std::vector<fs::path> candidates{images / "labels"};
    // dataset/images/train holds its labels in dataset/labels/train.
    std::vector<fs::path> parts(images.begin(), images.end());
    // Scanning backward replaces only the deepest "images": /x/images/y/images/z gives
    // /x/images/y/labels/z.
    for (std::size_t k = parts.size(); k-- > 0;) {
        if (parts[k] != "images")
            continue;
        fs::path labels;
        for (std::size_t m = 0; m < parts.size(); ++m)
            labels /= m == k ? fs::path("labels") : parts[m];
        candidates.push_back(labels);
        break;
    }
    candidates.push_back(images);
    return candidates;
}

// The number of fields of a file's first line that holds any.
std::size_t firstLineFields(const fs::path& file)
{
    // Blank lines are passed over; a file with no fields at all gives 0.
    for (const std::string& line : splitLines(readFileText(file))) {
        std::istringstream fields(line);
        std::size_t count = 0;
        for (std::string field; fields >> field;)
            ++count;
        if (count > 0)
            return count;
    }
    return 0;
}

// A line with five fields is read as a box: the class index and four box values.
constexpr std::size_t boxFields = 5;

// The line end a file uses, kept when it is written again; a new file takes that of the folder's
// other label files, CR LF when there is none.
std::string lineEndFor(const InPlaceWork& work, const ShapesOnDisk& disk)
{
    // The image's own file is used when it has one; otherwise the first image of the work that has
    // a file.
    const ShapesOnDisk* read = &disk;
    for (std::size_t i = 0; i < work.images.size() && read->file.empty(); ++i)
        read = &work.images[i];
    if (read->file.empty())
        return "\r\n";
    // A single CR LF anywhere in the file makes every written line end with CR LF.
    return readFileText(work.folder / read->file).find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

// Each current shape takes the line of the first unused equal shape on disk; the used marks keep
// two equal shapes from sharing one line. Disk shapes A and B with lines l0 and l1, and current
// shapes B, A and C, give l1, l0 and a new line. A new line may grow `classes`, which the caller
// notices by its size.
template <typename Shape>
std::vector<std::string> linesOf(const std::vector<Shape>& shapes, const std::vector<Shape>& onDisk,
                                 const std::vector<std::string>& diskLines, std::vector<std::string>& classes,
                                 ImageSizeOnce& size,
                                 std::string (*lineOf)(std::size_t, const Shape&, ImageSize))
{
    std::vector<bool> used(onDisk.size());
    std::vector<std::string> lines;
    for (const Shape& shape : shapes) {
        std::size_t k = 0;
        while (k < onDisk.size() && (used[k] || !(onDisk[k] == shape)))
            ++k;
        // A matching disk shape without a line at its index still gets a new line, and the image
        // size is requested only for new lines.
        if (k < onDisk.size() && k < diskLines.size()) {
            used[k] = true;
            lines.push_back(diskLines[k]);
        } else {
            lines.push_back(lineOf(classIndexFor(classes, shape.classe), shape, size.get()));
        }
    }
    return lines;
}

}  // namespace

std::optional<OwnFilesFound> findYoloLabels(const Workspace& ws)
{
    // The first candidate wins when it is a folder, names its classes through classes.txt or a
    // dataset description, and has a text file for at least one image.
    for (const fs::path& folder : labelFolderCandidates(ws.directory)) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec) || (!isFile(folder / classesFileName) && !datasetNamesFor(folder)))
            continue;
        // classesListed is true only with classes.txt; a folder described by a dataset file leaves
        // it false, so new classes are refused on write.
        OwnFilesFound found{{OwnFormat::YoloBoxes, folder, std::vector<ShapesOnDisk>(ws.images.size()), {},
                             isFile(folder / classesFileName), {}},
                            0,
                            {}};
        // The field count comes from the first image, in list order, whose file has a line with
        // fields; files holding only blank lines leave it 0, so the next file is tried.
        std::size_t fields = 0;
        for (const std::string& image : ws.images) {
            const fs::path file = folder / textFileNameOf(image);
            if (!isFile(file))
                continue;
            ++found.imagesWithFile;
            if (fields == 0)
                fields = firstLineFields(file);
        }
        if (found.imagesWithFile == 0)
            continue;
        // Any count other than five means polygons; when every file is empty, boxes are kept.
        if (fields != 0 && fields != boxFields)
            found.work.format = OwnFormat::YoloPolygons;
        return found;
    }
    return std::nullopt;
}

void loadYoloLabels(Workspace& files, OwnFilesFound& found, ImportReport& report, std::vector<std::string>& lineErrors)
{
    InPlaceWork& work = found.work;
    const bool boxes = work.format == OwnFormat::YoloBoxes;
    // The shapes are gathered aside per image, then moved in, so the kind the format does not hold
    // ends up empty for every image.
    std::vector<std::vector<trectangle>> rectangles(files.images.size());
    std::vector<std::vector<tpolygon>> polygons(files.images.size());
    YoloTextFolderRead read = readYoloTextFolder(
        work.folder, files, boxes ? ShapeKind::Rectangle : ShapeKind::Polygon,
        [&](std::size_t image, const std::vector<std::string>& fields, ImageSizeOnce& size,
            const std::vector<std::string>& classes) {
            if (boxes)
                rectangles[image].push_back(yoloBoxOf(fields, size, classes));
            else
                polygons[image].push_back(yoloPolygonOf(fields, size, classes));
        });
    for (std::size_t i = 0; i < files.images.size(); ++i) {
        files.rectangles[i].rectangles = std::move(rectangles[i]);
        files.imagesContent[i].polygones = std::move(polygons[i]);
        ShapesOnDisk& disk = work.images[i];
        // An image without a label file gets an empty name, which the writer replaces with a new
        // one.
        disk.file = read.files[i].value_or(std::string());
        disk.lines = std::move(read.lines[i]);
        // A skipped line would be lost by writing the file again.
        disk.holdsOthers = read.skipped[i];
    }
    (boxes ? files.classesrectangles : files.classesPolygones) = read.classes;
    work.classes = std::move(read.classes);
    report = std::move(read.report);
    lineErrors = std::move(read.lineErrors);
}

void writeYoloLabels(const Workspace& ws, InPlaceWork& work, std::size_t image)
{
    const bool boxes = work.format == OwnFormat::YoloBoxes;
    // Points, or shapes of the other kind, cannot go in this format, so the write is refused
    // before any file is touched.
    const bool otherKinds = !ws.pointsImages[image].points.empty() ||
                            !(boxes ? ws.imagesContent[image].polygones.empty() : ws.rectangles[image].rectangles.empty());
    if (otherKinds)
        throw std::runtime_error(tr(boxes ? Text::InPlaceOnlyRectangles : Text::InPlaceOnlyPolygons, ws.langue));
    ShapesOnDisk& disk = work.images[image];
    // A copy is used, so added classes reach the work only once classes.txt has been written.
    std::vector<std::string> classes = work.classes;
    ImageSizeOnce size(ws.directory / ws.images[image]);
    const std::vector<std::string> lines =
        boxes ? linesOf(ws.rectangles[image].rectangles, disk.rectangles.rectangles, disk.lines, classes, size,
                        &yoloBoxLine)
              : linesOf(ws.imagesContent[image].polygones, disk.polygons.polygones, disk.lines, classes, size,
                        &yoloPolygonLine);
    if (classes.size() != work.classes.size()) {
        // Only a class list read from classes.txt can be extended; the refusal names the last
        // class added, the one the list lacked.
        if (!work.classesListed)
            throw std::runtime_error(tr(Text::InPlaceClassNotDescribed, ws.langue) + " " + classes.back());
        writeFileAtomically(work.folder / classesFileName, classesFileText(classes));
        work.classes = classes;
    }
    // An image without a file gets one named after the picture.
    const std::string name = disk.file.empty() ? textFileNameOf(ws.images[image]) : disk.file;
    const std::string lineEnd = lineEndFor(work, disk);
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    writeFileAtomically(work.folder / name, text);
    // The name and lines are kept so the next write of this image keeps the same file and line
    // end.
    disk.file = name;
    disk.lines = lines;
}

}  // namespace tracewell
