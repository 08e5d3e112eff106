#pragma once
// Every annotation format the program reads or writes, and the File menu built from them. The
// menus and tracewell-batch's --from and --to take the formats from here, so a format is added in
// this one table (and, when it has menu items, at its place in the File menu).

#include "foundations/outcome.hpp"
#include "foundations/texts.hpp"
#include "editing/change.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// A command as a menu item runs it: it asks its own questions through the Ui.
using UiCommand = std::function<Outcome(Workspace&, Ui&)>;

// What a format's dialog picks: one file, or a folder of files.
enum class PathKind { File, Folder };

// One direction of a format: its File menu item and its command.
struct FormatCommand {
    const char* menuItem;  // object name of the File menu item
    Text caption;          // text of the menu item
    std::string effect;    // what it does to the work, for tracewell-batch --help
    UiCommand run;
    // Beyond the path: the import asks a default point class and a default polygon class (for
    // shapes the file leaves without one).
    bool asksDefaultClasses = false;
};

struct Format {
    std::string name;  // as tracewell-batch names it after --from and --to
    PathKind pathKind;
    std::string description;
    std::optional<FormatCommand> importer;
    std::optional<FormatCommand> exporter;
};

const std::vector<Format>& formats();

// The format named `name`; nullptr when there is none.
const Format* findFormat(const std::string& name);

// What a File menu item's command is to the window besides a command.
enum class MenuRole {
    Plain,
    OpensFolder,   // the folder it loads is shown afresh and its recovery file offered
    MarksExported, // once done, the work counts as exported (the title's mark goes)
};

struct MenuCommand {
    const char* objectName;
    Text caption;
    ChangeScope scope;  // imports and opening a folder may touch any image; exports only the class lists
    UiCommand run;
    const char* shortcut = "";  // portable key text ("Ctrl+O"); empty: none
    MenuRole role = MenuRole::Plain;
};

// The commands of the File menu in menu order (the sixteen of the original menu, then ours): the
// language switch addresses the items by position.
const std::vector<MenuCommand>& fileMenuCommands();

}  // namespace tracewell
