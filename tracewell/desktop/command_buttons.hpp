#pragma once
// The command buttons of the window in one table: each row gives the button's object name (the
// component name the program has always used), its caption, its place on the command area, what a
// click runs and a key that clicks it. The panel builds the buttons from the rows and the window
// wires them from the same rows, so a button is one row here and nowhere else.

#include "foundations/outcome.hpp"
#include "foundations/texts.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

class QPushButton;
class QWidget;

namespace tracewell {

class EditingWiring;
class MainWindow;
struct EditingContext;
struct Workspace;
class Ui;

// Every command button, by what it does.
enum class CommandButton : std::size_t {
    ShowPolygonClass, ShowPointClass, ShowRectangleClass, UnselectAll, SelectClassPoints,
    ExportImagesWithPolygons, DeleteSelectedPolygon, DeleteSelectedPoint, ChangeSelectedClass,
    DeleteLastVertex, ConvertPolygonClass, DeleteClassPolygons, SelectClassPolygons,
    DeleteSelectedRectangle, ConvertPointClass, DeleteClassPoints, SelectClassRectangles, ExportMasks,
    ExportCocoKeypoints, ConvertRectangleClass,
    Zoom10, Zoom35, Zoom25, Zoom50, Zoom75, Zoom100, Zoom150, Zoom250,
    ExportCocoPolygons, RemoveAllPoints, ZoomToFit,
    DropPolygon, FinishPolygon, SnapToEdges,
    Count
};

constexpr std::size_t commandButtonCount = static_cast<std::size_t>(CommandButton::Count);

// A change of the annotations in the current action mode: one undo step named after the button.
using EditingButtonCommand = Outcome (*)(EditingContext& context, int32_t actionMode);
// A command that asks through the window's Ui, as the File menu's do.
using UiButtonCommand = Outcome (*)(Workspace& ws, Ui& ui);
// A command of the window itself: the view, a dialog it keeps.
using WindowButtonCommand = void (*)(MainWindow& window);

struct ButtonPlace {
    int left;
    int top;
    int width;
    int height;
};

struct CommandButtonRow {
    CommandButton id;
    const char* objectName;
    std::variant<Text, const char*> caption;  // a text of both languages, or the same in both
    ButtonPlace place;
    std::variant<EditingButtonCommand, UiButtonCommand, WindowButtonCommand> command;
    const char* key;  // clicks the button from anywhere but a text field; null: none
};

// The rows in the order the buttons are made, which is their order under the Tab key.
std::span<const CommandButtonRow> commandButtonRows();

using CommandButtons = std::array<QPushButton*, commandButtonCount>;

// Makes the buttons of the rows on `panel`.
CommandButtons buildCommandButtons(QWidget* panel);

// Makes every button run its row's command through `window`; `editing` runs the editing ones.
void connectCommandButtons(MainWindow& window, EditingWiring& editing);

}  // namespace tracewell
