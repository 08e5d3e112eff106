/*
 * Turns one table of command buttons into widgets and their connections. buildCommandButtons makes
 * one QPushButton per row and stores it at the row's id; connectCommandButtons then gets each
 * button back from the window and connects its click to the row's command. A compile-time check
 * makes each row's position equal its CommandButton value, so an id, an array index and a row
 * position are the same number. Editing commands run through EditingWiring under their caption; Ui
 * and window commands run through the window, inside runNamedStep when the caption is a Text.
 */
#include "desktop/command_buttons.hpp"

#include "app/format_table.hpp"
#include "desktop/editing_wiring.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/main_window.hpp"
#include "desktop/mask_export_dialog.hpp"
#include "desktop/outline_tools.hpp"
#include "desktop/qt_ui.hpp"
#include "editing/class_commands.hpp"
#include "editing/class_conversion.hpp"
#include "editing/polygon_commands.hpp"
#include "editing/selection_commands.hpp"
#include "formats/coco/coco_export.hpp"
#include "formats/subsets/image_subsets.hpp"
#include "masks/mask_export_command.hpp"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace tracewell {

namespace {

// The mask export dialog, made at its first use and kept, as its choices are.
void exportMasks(MainWindow& window)
{
    // Folder checking is allowed to finish first, so the dialog reads the workspace as the checks
    // leave it.
    window.folderChecking().waitForAll();
    window.runCommand(ChangeScope::CurrentImage, [&window] {
        const Workspace& ws = window.workspace();
        if (ws.images.empty()) {
            window.ui().error(tr(Text::NoImageOpened, ws.langue));
            return Outcome::Cancelled;
        }
        // The dialog is made with the window as its parent, so findChild finds the one made on an
        // earlier click, and its choices carry over from one export to the next.
        auto* dialog = window.findChild<MaskExportDialog*>();
        if (dialog == nullptr)
            dialog = new MaskExportDialog(ws, window.ui(), stencilorProgram(), &window);
        dialog->exec();
        return Outcome::Cancelled;  // the annotations are as they were
    });
}

// The percent is a template argument so that each zoom row holds a plain function pointer, which
// is what WindowButtonCommand is; a lambda capturing the percent could not convert to it.
template <int percent>
void zoomTo(MainWindow& window)
{
    window.zoomTo(percent);
}

using C = CommandButton;
using E = EditingContext;

// Button9 and Button10 stand clear of Button22's end, which they used to cover.
constexpr CommandButtonRow rows[] = {
    {C::ShowPolygonClass, "Button11", Text::Button11Caption, {15, 120, 171, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return showSelectedClass(c, mode, ShapeKind::Polygon); }}, nullptr},
    {C::ShowPointClass, "Button12", Text::Button12Caption, {15, 152, 171, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return showSelectedClass(c, mode, ShapeKind::Point); }}, nullptr},
    {C::ShowRectangleClass, "Button25", Text::Button25Caption, {15, 183, 163, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return showSelectedClass(c, mode, ShapeKind::Rectangle); }}, nullptr},
    {C::UnselectAll, "Button23", Text::Button23Caption, {15, 214, 105, 25},
     EditingButtonCommand{[](E& c, int32_t) { return unselectAll(c); }}, nullptr},
    {C::SelectClassPoints, "Button19", Text::Button19Caption, {184, 183, 218, 25},
     EditingButtonCommand{[](E& c, int32_t) { return selectClassShapes(c, ShapeKind::Point); }}, nullptr},
    {C::ExportImagesWithPolygons, "Button24", Text::Button24Caption, {184, 214, 313, 25},
     UiButtonCommand{[](Workspace& ws, Ui& ui) { return exportImagesWithPolygons(ws, ui); }}, nullptr},
    {C::DeleteSelectedPolygon, "Button3", Text::Button3Caption, {408, 0, 129, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return deleteSelectedPolygon(c, mode); }}, nullptr},
    {C::DeleteSelectedPoint, "Button4", Text::Button4Caption, {408, 31, 129, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return deleteSelectedPoint(c, mode); }}, nullptr},
    {C::ChangeSelectedClass, "Button5", Text::Button5Caption, {408, 62, 129, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return changeSelectedClass(c, mode); }}, nullptr},
    {C::DeleteLastVertex, "Button6", Text::Button6Caption, {408, 93, 201, 25},
     EditingButtonCommand{[](E& c, int32_t) { return deleteLastVertex(c); }}, nullptr},
    {C::ConvertPolygonClass, "Button8", Text::Button8Caption, {408, 124, 177, 25},
     EditingButtonCommand{[](E& c, int32_t) { return convertClassCommand(c, ShapeKind::Polygon); }}, nullptr},
    {C::DeleteClassPolygons, "Button22", Text::Button22Caption, {408, 155, 230, 25},
     EditingButtonCommand{[](E& c, int32_t) { return deleteClassShapes(c, ShapeKind::Polygon); }}, nullptr},
    {C::SelectClassPolygons, "Button20", Text::Button20Caption, {408, 183, 233, 25},
     EditingButtonCommand{[](E& c, int32_t) { return selectClassShapes(c, ShapeKind::Polygon); }}, nullptr},
    {C::DeleteSelectedRectangle, "Button26", Text::Button26Caption, {503, 214, 138, 25},
     EditingButtonCommand{[](E& c, int32_t mode) { return deleteSelectedRectangle(c, mode); }}, nullptr},
    {C::ConvertPointClass, "Button9", Text::Button9Caption, {608, 124, 169, 25},
     EditingButtonCommand{[](E& c, int32_t) { return convertClassCommand(c, ShapeKind::Point); }}, nullptr},
    {C::DeleteClassPoints, "Button21", Text::Button21Caption, {647, 183, 201, 25},
     EditingButtonCommand{[](E& c, int32_t) { return deleteClassShapes(c, ShapeKind::Point); }}, nullptr},
    {C::SelectClassRectangles, "Button27", Text::Button27Caption, {647, 214, 234, 25},
     EditingButtonCommand{[](E& c, int32_t) { return selectClassShapes(c, ShapeKind::Rectangle); }}, nullptr},
    {C::ExportMasks, "Button10", Text::Button10Caption, {783, 124, 129, 25}, WindowButtonCommand{exportMasks}, nullptr},
    {C::ExportCocoKeypoints, "Button31", Text::Button31Caption, {854, 183, 187, 25},
     UiButtonCommand{[](Workspace& ws, Ui& ui) { return exportCocoKeypoints(ws, ui); }}, nullptr},
    {C::ConvertRectangleClass, "Button28", Text::Button28Caption, {887, 214, 173, 25},
     EditingButtonCommand{[](E& c, int32_t) { return convertClassCommand(c, ShapeKind::Rectangle); }}, nullptr},
    {C::Zoom10, "Button29", "10%", {942, 135, 40, 25}, WindowButtonCommand{zoomTo<10>}, nullptr},
    {C::Zoom35, "Button30", "35%", {989, 135, 40, 25}, WindowButtonCommand{zoomTo<35>}, nullptr},
    {C::Zoom25, "Button13", "25%", {1036, 135, 40, 25}, WindowButtonCommand{zoomTo<25>}, nullptr},
    {C::Zoom50, "Button14", "50%", {1089, 133, 40, 25}, WindowButtonCommand{zoomTo<50>}, nullptr},
    {C::Zoom75, "Button17", "75%", {1132, 133, 40, 25}, WindowButtonCommand{zoomTo<75>}, nullptr},
    {C::Zoom100, "Button15", "100%", {1177, 133, 40, 25}, WindowButtonCommand{zoomTo<100>}, nullptr},
    {C::Zoom150, "Button16", "150%", {1225, 133, 40, 25}, WindowButtonCommand{zoomTo<150>}, nullptr},
    {C::Zoom250, "Button18", "250%", {1273, 133, 40, 25}, WindowButtonCommand{zoomTo<250>}, nullptr},
    {C::ExportCocoPolygons, "Button32", Text::Button32Caption, {1047, 183, 201, 25},
     UiButtonCommand{[](Workspace& ws, Ui& ui) { return exportCocoPolygons(ws, ui); }}, nullptr},
    {C::RemoveAllPoints, "Button7", Text::Button7Caption, {1060, 97, 245, 25},
     EditingButtonCommand{[](E& c, int32_t) { return removeAllPoints(c); }}, nullptr},
    {C::ZoomToFit, "Button33", Text::FitButtonCaption, {1256, 183, 57, 25},
     WindowButtonCommand{[](MainWindow& w) { w.zoomToFit(); }}, nullptr},
    {C::DropPolygon, "Button1", Text::Button1Caption, {1169, 9, 145, 25},
     EditingButtonCommand{[](E& c, int32_t) { return dropPolygon(c); }}, nullptr},
    {C::FinishPolygon, "Button2", Text::Button2Caption, {1169, 43, 145, 25},
     WindowButtonCommand{[](MainWindow& w) { w.outlineTools().finishPolygon(); }}, nullptr},
    {C::SnapToEdges, "SnapButton", Text::SnapButtonCaption, {1169, 71, 145, 24},
     WindowButtonCommand{[](MainWindow& w) { w.outlineTools().snapSelectedPolygon(); }}, "E"},
};

// A row's place in the table is its id: the wiring and the window look buttons up by id.
constexpr bool rowsFollowTheIds()
{
    // Fails on the first row out of place: if the Zoom25 row came before the Zoom35 row, index 21
    // would hold id 22 and the static_assert would stop the build.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        if (static_cast<std::size_t>(rows[i].id) != i)
            return false;
    // The loop alone accepts a table that stops short; this fails when rows are missing at the
    // end.
    return std::size(rows) == commandButtonCount;
}
static_assert(rowsFollowTheIds(), "one row per command button, in the order of their ids");

}  // namespace

// The span covers the static table itself, so the rows outlive every caller; the click handlers
// below keep pointers into the same table.
std::span<const CommandButtonRow> commandButtonRows()
{
    return rows;
}

CommandButtons buildCommandButtons(QWidget* panel)
{
    // Value-initialised, so a slot stays null until its row fills it; the static check makes every
    // slot filled.
    CommandButtons buttons{};
    for (const CommandButtonRow& row : rows) {
        auto* button = new QPushButton(panel);
        button->setObjectName(row.objectName);
        button->setGeometry(row.place.left, row.place.top, row.place.width, row.place.height);
        button->setAutoDefault(false);
        // A Text caption depends on the language and is not written here; only fixed captions such
        // as "10%" are set now.
        if (const auto* fixed = std::get_if<const char*>(&row.caption))
            button->setText(*fixed);
        // Stored by id, not by loop order; the two agree because of the static check.
        buttons[static_cast<std::size_t>(row.id)] = button;
    }
    // Enter is the finish button's, as in every dialog.
    buttons[static_cast<std::size_t>(CommandButton::FinishPolygon)]->setDefault(true);
    return buttons;
}

void connectCommandButtons(MainWindow& window, EditingWiring& editing)
{
    for (const CommandButtonRow& row : rows) {
        // The window hands back the buttons buildCommandButtons made, so those must already exist
        // and belong to the window.
        QPushButton* button = window.button(row.id);
        // Null for a fixed caption such as "10%"; that is how the zoom rows skip the named step
        // below.
        const Text* caption = std::get_if<Text>(&row.caption);
        // row points into the static table, which lives as long as the program; window and editing
        // are captured by reference, so editing must outlive the window's connections.
        QObject::connect(button, &QPushButton::clicked, &window, [&window, &editing, &row, caption] {
            // Every editing row has a Text caption, so caption is not null here; the action mode
            // is read at click time, not when the connection is made.
            if (const auto* command = std::get_if<EditingButtonCommand>(&row.command)) {
                editing.run(*caption, [&](EditingContext& c) { return (*command)(c, window.actionMode()); });
                return;
            }
            // Ui commands run in the scope of the current image; window commands get only the
            // window.
            const auto run = [&] {
                if (const auto* command = std::get_if<UiButtonCommand>(&row.command))
                    window.runUiCommand(ChangeScope::CurrentImage, *command);
                else
                    std::get<WindowButtonCommand>(row.command)(window);
            };
            // For example, Export masks runs inside runNamedStep under its caption, while a zoom
            // preset runs bare.
            if (caption != nullptr)
                window.runNamedStep(*caption, run);
            else
                run();
        });
        // Only the SnapToEdges row has a key, "E"; the shortcut belongs to the window and clicks
        // the button, so the key takes the same path as the mouse.
        if (row.key != nullptr)
            QObject::connect(new QShortcut(QKeySequence(QString::fromLatin1(row.key)), &window), &QShortcut::activated,
                             button, &QPushButton::click);
    }
}

}  // namespace tracewell
