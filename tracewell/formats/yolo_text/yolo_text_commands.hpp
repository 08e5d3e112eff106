#pragma once
// The export and import commands both YOLO text formats run; each format supplies how one image
// becomes lines and how one line becomes a shape.

#include "formats/common/import_report.hpp"
#include "foundations/outcome.hpp"
#include "io/image_size_once.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// The lines of image `image`'s text file; a class missing from `classes` is appended to it.
using ImageLinesMaker =
    std::function<std::vector<std::string>(std::size_t image, ImageSizeOnce& size, std::vector<std::string>& classes)>;

// Asks for a folder and writes `folderName` inside it: "classes.txt" (from `classes`, plus the
// classes the lines had to add) and one text file per image, all or nothing. Refuses an existing
// `folderName`. "Finished" also when the dialog is cancelled (Cancelled).
Outcome exportYoloTextFolder(const Workspace& ws, Ui& ui, const std::string& folderName,
                          std::vector<std::string> classes, const ImageLinesMaker& linesOf);

// Turns the fields of one line of image `image`'s file into a shape the format keeps aside;
// throws LineError for a line to skip and report.
using LineReader = std::function<void(std::size_t image, const std::vector<std::string>& fields, ImageSizeOnce& size,
                                      const std::vector<std::string>& classes)>;

// A folder of YOLO text files as read, before anything is put in the workspace.
struct YoloTextFolderRead {
    std::vector<std::string> classes;                // the class names, with those the lines had to add
    std::vector<std::optional<std::string>> files;   // by image: the text file it was read from, if any
    std::vector<std::vector<std::string>> lines;     // by image: each line that made a shape, in order
    std::vector<bool> skipped;                       // by image: some line of its file was skipped
    std::vector<std::string> lineErrors;             // the skipped lines, for the report
    ImportReport report;
};

// Reads `folder`'s class names ("classes.txt", else the dataset description's `names:`) and every
// image's text file through `readLine`, each line read making one shape of `kind`. Throws for a
// file that cannot be read.
YoloTextFolderRead readYoloTextFolder(const std::filesystem::path& folder, const Workspace& ws, ShapeKind kind,
                                      const LineReader& readLine);

// Asks for a folder (preset to the last image folder) and reads its class names ("classes.txt",
// else the dataset description's `names:`) and every image's text file through `readLine`, each
// line read making one shape of `kind`. Only when all of it was read does `commit` receive the
// class list to put in place of the format's own: an error that stops the import leaves the
// workspace untouched (Failed). Skipped lines are reported together at the end, then the import's
// report.
Outcome importYoloTextFolder(Workspace& ws, Ui& ui, ShapeKind kind, const LineReader& readLine,
                             const std::function<void(std::vector<std::string> classes)>& commit);

}  // namespace tracewell
