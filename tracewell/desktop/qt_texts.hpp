#pragma once
// Qt's own texts (the buttons of message boxes, the file and folder dialogs) in the interface's
// language, from the Qt translations the system has.

#include <cstdint>

namespace tracewell {

// French Qt texts when `langue` is 0, Qt's English otherwise; without the system's translation
// files Qt's English stays.
void followLanguageInQtTexts(int32_t langue);

}  // namespace tracewell
