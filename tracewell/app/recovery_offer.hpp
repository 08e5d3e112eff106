#pragma once
// Offering the work of a folder's recovery file when the folder is opened.

#include "foundations/outcome.hpp"

#include <filesystem>
#include <string>

namespace tracewell {

class ChangeObserver;
class Ui;
struct Workspace;

// When the recovery file of the open folder (in `folder`) holds shapes that differ from what is
// loaded, asks whether to restore that work, naming the date it was saved. OK puts the file's
// shapes in place of the loaded ones as one change told to `observer` (Done); Cancel moves the
// file aside as the previous recovery (Cancelled). A file that cannot be read is moved aside to a
// name of its own and reported (Failed). Nothing to offer: Cancelled, and nothing is asked.
Outcome offerRecovery(Workspace& ws, Ui& ui, ChangeObserver* observer, const std::filesystem::path& folder);

// "16/12/2026 14:36" in French, "2026-12-16 14:36" in English, in local time.
std::string savedDate(std::filesystem::file_time_type time, int32_t langue);

}  // namespace tracewell
