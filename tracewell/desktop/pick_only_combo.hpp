#pragma once
// Drop-down lists of the class dialogs can only be picked from: typed characters are discarded
// (no type-ahead search), while arrows and Enter keep working.

class QComboBox;

namespace tracewell {

void makePickOnly(QComboBox* combo);

}  // namespace tracewell
