#pragma once
// A sequence of what a user does in the window, as data: made at random from a seed, read from a
// fuzzer's bytes, written back to bytes (a kept reproducer) and told in words. Each step holds its
// own parameters and the seed its dialogs are answered from, so any part of a sequence replays
// alone: what the parameters pick (a button, an image, a depth) is taken modulo what there is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

enum class StepKind : uint8_t {
    ChooseMode,    // a key 1..7: a = the action mode
    Press,         // the mouse on the canvas at (a, b), image pixels, maybe outside the picture
    Move,
    Release,
    Button,        // a = which command button
    CopyPrevious,  // Ctrl+D
    ShowImage,     // a click in the image list: a = which image
    Undo,          // Ctrl+Z, 1 + a % 4 times
    Redo,          // Ctrl+Y, 1 + a % 4 times
    ExportImport,  // a = which format: our own export of it, then its import
    ReopenFolder,  // Ctrl+O on the same folder, then the recovery offer
    TimerTick,     // the autosave timer fires
    Kill,          // the program is killed, started again on the folder, the recovery offered
    Count
};

struct Step {
    StepKind kind = StepKind::Press;
    int16_t a = 0;
    int16_t b = 0;
    uint32_t answers = 0;  // seed of the dialogs' answers during the step
    friend bool operator==(const Step&, const Step&) = default;
};

// Bytes per step in the encoded form: kind, a, b (little-endian), answers.
inline constexpr std::size_t stepBytes = 9;

// `count` steps drawn from `seed`, weighted as a user's work is: mostly clicks.
std::vector<Step> randomSteps(uint64_t seed, std::size_t count);

// Every whole step of the bytes (a kind byte beyond the kinds wraps round); the rest is ignored.
std::vector<Step> decodeSteps(std::string_view bytes);
std::string encodeSteps(const std::vector<Step>& steps);

// "press (12, -3)", "button Button5", "undo x2" ...
std::string describe(const Step& step);

}  // namespace tracewell
