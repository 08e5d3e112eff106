/*
 * Connects four command buttons, found by object name, to export work run through the main window.
 * Button24, Button31 and Button32 each run their UiCommand with the CurrentImage scope. Button10
 * opens the mask export dialog for the workspace, and only does so once images are open.
 */
#include "desktop/export_buttons.hpp"

#include "app/format_table.hpp"
#include "foundations/texts.hpp"
#include "desktop/main_window.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/mask_export_dialog.hpp"
#include "desktop/qt_ui.hpp"
#include "formats/coco/coco_export.hpp"
#include "formats/subsets/image_subsets.hpp"
#include "masks/mask_export_command.hpp"

#include <QPushButton>

#include <utility>

namespace tracewell {

namespace {

// The mask export dialog, made at its first use and kept, as its choices are.
void Button10Click(MainWindow& window)
{
    if (!window.folderChecking().waitForAll())
        return;
    window.runCommand(ChangeScope::CurrentImage, [&window] {
        const Workspace& ws = window.workspace();
        if (ws.images.empty()) {
            window.ui().error(tr(Text::NoImageOpened, ws.langue));
            return Outcome::Cancelled;
        }
        auto* dialog = window.findChild<MaskExportDialog*>();
        // The dialog takes the window as its parent, which keeps it alive between clicks and lets
        // findChild find it again on the next click.
        if (dialog == nullptr)
            dialog = new MaskExportDialog(ws, window.ui(), stencilorProgram(), &window);
        dialog->exec();
        return Outcome::Cancelled;  // the annotations are as they were
    });
}

void onClick(MainWindow& window, const char* button, std::function<void()> handler)
{
    QObject::connect(window.findChild<QPushButton*>(button), &QPushButton::clicked, &window, std::move(handler));
}

}  // namespace

void wireExportButtons(MainWindow& window)
{
    const std::pair<const char*, UiCommand> exports[] = {
        {"Button24", exportImagesWithPolygons},
        {"Button31", exportCocoKeypoints},
        {"Button32", exportCocoPolygons},
    };
    for (const auto& [button, command] : exports)
        onClick(window, button,
                [&window, command = command] { window.runUiCommand(ChangeScope::CurrentImage, command); });
    onClick(window, "Button10", [&window] { Button10Click(window); });
}

}  // namespace tracewell
