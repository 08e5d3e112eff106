#pragma once
// The formats `--from FORMAT PATH` accepts: one line per format in import_formats.cpp. The path
// answers the import command's file or folder dialog.

#include "app/outcome.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

enum class PathKind { File, Folder };

// A command whose file or folder dialog the batch answers.
using FileCommand = std::function<Outcome(Workspace&, Ui&)>;

// One --help line of a format table: name, FILE or DIR, description.
std::string formatHelpLine(const std::string& name, PathKind kind, const std::string& description);

struct ImportFormat {
    std::string name;  // as written after --from
    PathKind pathKind;
    std::string description;
    FileCommand run;  // the import command; it reports its own failures
};

const std::vector<ImportFormat>& importFormats();

// Throws UsageError for an unknown name.
const ImportFormat& findImportFormat(const std::string& name);

// The --help lines listing the import formats.
std::string importFormatsHelp();

}  // namespace tracewell
