#pragma once
// The formats `convert --to FORMAT PATH` writes: one line per format in export_formats.cpp. The path
// answers the export command's save or folder dialog.

#include "batch/import_formats.hpp"

namespace tracewell {

struct ExportFormat {
    std::string name;  // as written after --to
    PathKind pathKind;
    std::string description;
    FileCommand run;  // the export command; it reports its own failures
};

const std::vector<ExportFormat>& exportFormats();

// Throws UsageError for an unknown name.
const ExportFormat& findExportFormat(const std::string& name);

// The --help lines listing the export formats.
std::string exportFormatsHelp();

}  // namespace tracewell
