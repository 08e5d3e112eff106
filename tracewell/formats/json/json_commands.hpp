#pragma once
// What every JSON export and import command does around its own document: the refusals, the file
// dialog, the error guard, writing through a temporary file, and the closing messages.

#include "foundations/outcome.hpp"
#include "formats/json/json_kind.hpp"

#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tracewell {

class ImportReport;
class Ui;
struct Workspace;

// A document ready to be written, with the warnings to show once it is saved.
struct ExportDocument {
    std::string text;
    std::vector<std::string> warnings;
};

// Which shapes an export writes, for its "nothing to export" test.
enum class ExportedShapes { PolygonsAndPoints, AlsoRectangles };

// Classes rebuilt; "nothing to export" when no image holds a shape of `shapes`; the save dialog
// preset to `defaultName`; the document built and written over the chosen file; its warnings; then
// "Enregistré !". A document that cannot be built or written is reported and no file is touched
// (Failed). Cancelled when there is nothing to export or the dialog is cancelled.
Outcome runJsonExport(Workspace& ws, Ui& ui, const std::string& defaultName,
                      const std::function<ExportDocument(const Workspace&, Ui&)>& build,
                      ExportedShapes shapes = ExportedShapes::PolygonsAndPoints);

// The change an import makes, worked out from the whole file before anything is touched.
using ImportChange = std::function<void(Workspace&)>;

struct JsonImportFormat {
    JsonKind kind = JsonKind::Unknown;  // the files it reads: a refused file of another kind names its import
    bool forgetsLastPointClass = true;
    // Questions asked once the file is chosen and before it is read; may be empty.
    std::function<void(Ui&)> askBeforeReading;
    // Reads the parsed file against the workspace (its class lists already rebuilt), counting in
    // `report` what the change adds and what it leaves out; throws on anything the format refuses.
    std::function<ImportChange(const rapidjson::Value& root, const Workspace& ws, ImportReport& report)> read;
    // When set, used in place of `read`: reads the file itself (for a format that reads while it
    // parses), and sets `kind` to the kind of file it found once parsed.
    std::function<ImportChange(const std::filesystem::path& file, const Workspace& ws, ImportReport& report,
                               JsonKind& kind)>
        readFile;
};

// The last classes forgotten and the classes rebuilt; "no image opened" when no folder holds
// images; the open dialog; then the file read and checked as a whole and applied, or, on any error,
// the format error message with the error's text and the workspace exactly as before the import.
// Ends with the selection cleared, a repaint and the import's report (Done). Cancelled when no
// image is open or the dialog is cancelled; Failed when the file was refused.
Outcome runJsonImport(Workspace& ws, Ui& ui, const JsonImportFormat& format);

// How an import that went through ends: the selection and the point and polygon class highlights
// cleared, a repaint, then the report ("Importé !", what was added and what was left out).
void endImport(Workspace& ws, Ui& ui, const ImportReport& report);

}  // namespace tracewell
