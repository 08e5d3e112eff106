#pragma once
// A colour chosen from a list: the standard named colours, then the colours of the system palette,
// which are looked up when the choice is read, so the value is the one the palette has then.

#include "masks/mask_job.hpp"

class QComboBox;
class QString;

namespace tracewell {

// Fills the list; the named standard colour `chosen` (e.g. "White") is chosen.
void fillColourList(QComboBox& list, const QString& chosen);

// The chosen colour's red, green and blue now.
Rgb chosenColour(const QComboBox& list);

}  // namespace tracewell
