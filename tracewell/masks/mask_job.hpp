#pragma once
// The mask job: what the desktop program hands to stencilor, written in the job folder `direxe`
// as mask_job_layout.hpp lays it out.

#include <cstdint>
#include <string>

namespace tracewell {

class Ui;
struct Workspace;

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// Red, green and blue in decimal joined by "," (pure red gives "255,0,0").
std::string colorToRVB(const Rgb& Color);

// What the mask export dialog asks; the defaults are the dialog's.
struct MaskSettings {
    Rgb maskColor;
    Rgb backgroundColor;
    int32_t maskTransparency = 0;  // percent, 0..100
    int32_t backgroundTransparency = 0;
};

// Replaces the previous job in ws.direxe with one for the open folder. On a failure it tells the
// user through `ui` which file or folder failed and returns false; what was written stays. A
// folder with an image name holding a line break gets no job at all: the message names it.
bool writeMaskJob(const Workspace& ws, Ui& ui, const MaskSettings& settings);

}  // namespace tracewell
