/*
 * Connects File menu items and command buttons, found by object name, to the core's import and
 * export commands. Each command runs through the main window with a change scope. A table pairs
 * each control name with its scope and with its command, wrapped by reporting so that every
 * command has one signature returning an Outcome. wireFileMenu connects each name as a QAction if
 * one exists, otherwise as a QPushButton. Each handler runs its command and then clears any
 * progress display. Button10 instead opens the mask export dialog, which is made on first use and
 * kept.
 */
#include "desktop/file_menu.hpp"

#include "app/texts.hpp"
#include "desktop/main_window.hpp"
#include "desktop/mask_export_dialog.hpp"
#include "desktop/qt_ui.hpp"
#include "formats/augmented_coco_export.hpp"
#include "formats/coco_export.hpp"
#include "formats/coco_import.hpp"
#include "formats/coco_keypoints_import.hpp"
#include "formats/image_subsets.hpp"
#include "formats/labelme_import.hpp"
#include "formats/yolo_boxes.hpp"
#include "formats/yolo_polygons.hpp"
#include "masks/mask_export_command.hpp"

#include <QAction>
#include <QPushButton>

#include <type_traits>

namespace tracewell {

namespace {

using Command = std::function<Outcome(Workspace&, Ui&)>;

// Commands report how they ended in different ways: nothing (done), done or not, or an Outcome.
template <typename Run>
Command reporting(Run run)
{
    // The command's result type is read at compile time and if constexpr keeps a single branch. A
    // void command always counts as Done. A bool command gives Done for true and Cancelled for
    // false. Any other result is returned as it is.
    return [run](Workspace& ws, Ui& ui) {
        using Result = decltype(run(ws, ui));
        if constexpr (std::is_void_v<Result>) {
            run(ws, ui);
            return Outcome::Done;
        } else if constexpr (std::is_same_v<Result, bool>) {
            return run(ws, ui) ? Outcome::Done : Outcome::Cancelled;
        } else {
            return run(ws, ui);
        }
    };
}

struct Entry {
    const char* control;  // menu item or button name
    // The scope is handed to runCommand together with the command.
    ChangeScope scope;    // imports may touch every image; exports only rebuild the class lists
    Command command;
};

const std::vector<Entry>& entries()
{
    // The table is a function-local static, built on the first call and kept until the program
    // ends. This matters because each handler captures its entry by reference.
    static const std::vector<Entry> all{
        {"ExporterauformatCOVCO1", ChangeScope::CurrentImage, reporting(exportCocoPolygons)},
        {"ImporterauformatCOCO1", ChangeScope::AllImages, reporting(importCocoPolygons)},
        {"ExporterauformatCOCOkeypoints1", ChangeScope::CurrentImage, reporting(exportCocoKeypoints)},
        {"ImporterauformatCOCOkeypoints1", ChangeScope::AllImages, reporting(importCocoKeypoints)},
        {"ImporterauformatLabelMe1", ChangeScope::AllImages, reporting(importLabelMe)},
        {"ExporterauformatCOCOTXT1", ChangeScope::CurrentImage, reporting(exportYoloBoxes)},
        {"ImporterauformatRectanglesCOCOTXT1", ChangeScope::AllImages, reporting(importYoloBoxes)},
        {"ExporterauformatCOCOpolygonesavecaugmentationrotationetflip1", ChangeScope::CurrentImage,
         reporting([](Workspace& ws, Ui& ui) { return exportCocoPolygonsAugmented(ws, ui); })},
        {"ExporterauformatCOCOkeypointsavecaugmentationrortationettfli1", ChangeScope::CurrentImage,
         reporting([](Workspace& ws, Ui& ui) { return exportCocoKeypointsAugmented(ws, ui); })},
        {"Exportertouteslesimagesnayantaucunpolygone1", ChangeScope::CurrentImage,
         reporting(exportImagesWithoutPolygons)},
        {"Exporterlesimagesavecaucunpoint1", ChangeScope::CurrentImage, reporting(exportImagesWithoutPoints)},
        {"ExporterauformatYOLOTXTPOlygones1", ChangeScope::CurrentImage, reporting(exportYoloPolygons)},
        {"Importer1", ChangeScope::AllImages, reporting(importYoloPolygons)},
        {"Button24", ChangeScope::CurrentImage, reporting(exportImagesWithPolygons)},
        {"Button31", ChangeScope::CurrentImage, reporting(exportCocoKeypoints)},
        {"Button32", ChangeScope::CurrentImage, reporting(exportCocoPolygons)},
    };
    return all;
}

void connectControl(MainWindow& window, const char* control, const std::function<void()>& handler)
{
    // An action is looked for first, so if a menu item and a button share a name, the item gets
    // the handler. A name that matches neither connects nothing and reports nothing.
    if (auto* item = window.findChild<QAction*>(control))
        QObject::connect(item, &QAction::triggered, &window, handler);
    else if (auto* button = window.findChild<QPushButton*>(control))
        QObject::connect(button, &QPushButton::clicked, &window, handler);
}

// The mask export dialog, made at its first use and kept, as its choices are.
void Button10Click(MainWindow& window)
{
    window.runCommand(ChangeScope::CurrentImage, [&window] {
        const Workspace& ws = window.workspace();
        // With no image open, the dialog is not made and an error in the workspace's language is
        // shown instead.
        if (ws.images.empty()) {
            window.ui().error(tr(Text::NoImageOpened, ws.langue));
            return Outcome::Cancelled;
        }
        auto* dialog = window.findChild<MaskExportDialog*>();
        // Parented to the window, the dialog survives the click, and findChild returns it on later
        // clicks.
        if (dialog == nullptr)
            dialog = new MaskExportDialog(ws, window.ui(), stencilorBesideExecutable(), &window);
        dialog->exec();
        return Outcome::Cancelled;  // the annotations are as they were
    });
}

}  // namespace

void wireFileMenu(MainWindow& window)
{
    for (const Entry& entry : entries())
        connectControl(window, entry.control, [&window, &entry] {
            window.runCommand(entry.scope, [&] { return entry.command(window.workspace(), window.ui()); });
            window.ui().progress({});  // whatever way the command ended, no progress stays shown
        });
    // Button10 has its own handler outside the table, and that handler does not clear the progress
    // display afterwards.
    connectControl(window, "Button10", [&window] { Button10Click(window); });
}

}  // namespace tracewell
