#include "formats/json/json_commands.hpp"

#include "formats/common/import_report.hpp"
#include "formats/json/json_reader.hpp"
#include "model/class_question.hpp"
#include "io/file_io.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <tuple>

namespace tracewell {

namespace {

FileDialogRequest jsonFileRequest(const Workspace& ws, const std::string& defaultName)
{
    FileDialogRequest request;
    request.filter = tr(Text::JsonFileFilter, ws.langue);
    request.defaultName = defaultName;
    return request;
}

bool holdsRectangles(const Workspace& ws)
{
    return std::any_of(ws.rectangles.begin(), ws.rectangles.end(),
                       [](const timagesRectangles& image) { return !image.rectangles.empty(); });
}

// Runs `read` on a worker thread; the caller's thread shows `text` through the Ui until it ends.
// What `read` throws is thrown here.
ImportChange readOffTheCallersThread(Ui& ui, const std::string& text, const std::function<ImportChange()>& read)
{
    std::future<ImportChange> reading = std::async(std::launch::async, read);
    ui.waiting(text);
    while (reading.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready)
        ui.waiting(text);
    ui.waiting("");
    return reading.get();
}

}  // namespace

Outcome runJsonExport(Workspace& ws, Ui& ui, const std::string& defaultName,
                      const std::function<ExportDocument(const Workspace&, Ui&)>& build, ExportedShapes shapes)
{
    updateClasses(ws);
    if (rien(ws) && !(shapes == ExportedShapes::AlsoRectangles && holdsRectangles(ws))) {
        ui.error(tr(Text::NothingToExport, ws.langue));
        return Outcome::Cancelled;
    }
    const auto file = ui.saveFile(jsonFileRequest(ws, defaultName));
    if (!file)
        return Outcome::Cancelled;
    ExportDocument document;
    try {
        document = build(ws, ui);
        writeFileAtomically(*file, document.text);
    } catch (const std::exception& e) {
        ui.error(tr(Text::ErrorDuringExport, ws.langue) + "\r" + e.what());
        return Outcome::Failed;
    }
    if (!document.warnings.empty())
        ui.showWarnings(document.warnings);
    ui.message(tr(Text::Saved, ws.langue));
    return Outcome::Done;
}

Outcome runJsonImport(Workspace& ws, Ui& ui, const JsonImportFormat& format)
{
    if (format.forgetsLastPointClass)
        ws.derniere_classe_points.clear();
    ws.derniere_classe_polygone.clear();
    const auto classesBefore = std::tuple(ws.classesPolygones, ws.classesPoints, ws.classesrectangles);
    updateClasses(ws);
    if (ws.images.empty()) {
        ui.error(tr(Text::NoImageOpened, ws.langue));
        return Outcome::Cancelled;
    }
    const auto file = ui.openFile(jsonFileRequest(ws, {}));
    if (!file)
        return Outcome::Cancelled;
    // A file named on a command line may be missing: that is no fault of its format.
    if (const auto problem = regularFileProblem(*file)) {
        ui.error(tr(Text::FileUnreadable, ws.langue) + " \"" + file->string() + "\"\r" + *problem);
        return Outcome::Failed;
    }
    if (format.askBeforeReading)
        format.askBeforeReading(ui);
    ImportReport report;
    JsonKind fileKind = format.kind;  // known once the file is parsed
    try {
        // Reading touches nothing (the workspace is read only): it runs on a worker, so a file that
        // takes long (masks to convert, a large dataset) leaves the window painting.
        const Workspace& readOnly = ws;
        ImportChange change = readOffTheCallersThread(ui, tr(Text::ImportReading, ws.langue) + " \"" +
                                                              file->filename().string() + "\"…", [&] {
            if (format.readFile)
                return format.readFile(*file, readOnly, report, fileKind);
            const ParsedJson json(readJsonFileText(*file));
            fileKind = recognisedKind(json.root());
            return format.read(json.root(), readOnly, report);
        });
        // A file of which nothing came in changes nothing: its failure is said by endImport.
        if (report.addedNothing())
            std::tie(ws.classesPolygones, ws.classesPoints, ws.classesrectangles) = classesBefore;
        else
            change(ws);
    } catch (const std::exception& e) {
        std::tie(ws.classesPolygones, ws.classesPoints, ws.classesrectangles) = classesBefore;
        // Which import reads this file, when it plainly is another format.
        const std::string hint = otherImportHint(fileKind, format.kind, ws.langue);
        ui.error(tr(Text::JsonNotInFormat, ws.langue) + "\r" + e.what() + (hint.empty() ? "" : "\r" + hint));
        return Outcome::Failed;
    }
    endImport(ws, ui, report);
    return Outcome::Done;
}

namespace {

// A class as a message shows it: its line breaks as \r and \n, so that it stays on its line.
std::string lineBreaksShown(const std::string& classe)
{
    std::string shown;
    for (const char c : classe)
        shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown;
}

}  // namespace

void endImport(Workspace& ws, Ui& ui, const ImportReport& report)
{
    // Said at each import while such a class is in the folder: a text export would refuse it.
    std::string broken;
    for (const auto* list : {&ws.classesPolygones, &ws.classesPoints, &ws.classesrectangles})
        for (const std::string& classe : *list)
            if (holdsLineBreak(classe))
                broken += " \"" + lineBreaksShown(classe) + "\"";
    ws.pointselected = -1;
    ws.polygoneSelected = -1;
    ws.rectangleselected = -1;
    ws.classe_points_selected.clear();
    ws.classe_polygones_selected.clear();
    ui.repaint();
    if (broken.empty()) {
        ui.importReport(report.text(ws.langue));
        return;
    }
    ImportReport noted = report;
    noted.note(tr(Text::ReportClassLineBreak, ws.langue) + broken);
    ui.importReport(noted.text(ws.langue));
}

}  // namespace tracewell
