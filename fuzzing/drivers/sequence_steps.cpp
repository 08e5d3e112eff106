/*
 * Makes, encodes, decodes and describes Step values. randomSteps draws each kind from fixed
 * weights and its parameters from ranges that depend on the kind, using a generator seeded with
 * the given seed. encodeSteps writes each step as stepBytes bytes: the kind, then a and b as
 * little-endian 16-bit values, then answers as a little-endian 32-bit value. decodeSteps reads the
 * same layout back, so decoding an encoding gives the same steps for kinds below Count. describe
 * renders one step as a short phrase.
 */
#include "drivers/sequence_steps.hpp"

#include <array>
#include <random>

namespace tracewell {

// The thirteen weights sum to 100, so each is a percentage: Press is drawn 30% of the time, Kill
// 1%.
std::vector<Step> randomSteps(uint64_t seed, std::size_t count)
{
    // Weights by kind, in StepKind order.
    static constexpr std::array<int, static_cast<std::size_t>(StepKind::Count)> weights{
        8, 30, 5, 10, 16, 4, 6, 6, 4, 3, 2, 5, 1};
    // The engine's sequence is fixed by the standard, but the distributions' algorithms belong to
    // the standard library, so a seed reproduces the same steps only on the same library.
    std::mt19937_64 random(seed);
    std::discrete_distribution<int> kinds(weights.begin(), weights.end());
    // Positions reach a little past the largest picture (64 x 48) on every side.
    std::uniform_int_distribution<int> x(-12, 76);
    std::uniform_int_distribution<int> y(-12, 60);
    // Non-position kinds take a from 0..63; what it picks is reduced modulo what there is when the
    // step is done.
    std::uniform_int_distribution<int> small(0, 63);
    std::vector<Step> steps;
    steps.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Step step;
        step.kind = static_cast<StepKind>(kinds(random));
        const bool position = step.kind == StepKind::Press || step.kind == StepKind::Move || step.kind == StepKind::Release;
        // The number of draws per step depends on the kind: y only for positions, and the extra
        // draw for buttons only. Reordering any draw changes every later step of a seed.
        step.a = static_cast<int16_t>(position ? x(random) : small(random));
        // A third of the buttons finish the polygon: the one a user presses most.
        if (step.kind == StepKind::Button && random() % 3 == 0)
            step.a = 1;
        step.b = static_cast<int16_t>(position ? y(random) : 0);
        // Keeps the low 32 bits of a 64-bit draw.
        step.answers = static_cast<uint32_t>(random());
        steps.push_back(step);
    }
    return steps;
}

namespace {

int16_t read16(const unsigned char* p)
{
    // Low byte first; example: bytes 0xFE, 0xFF give 0xFFFE, read as -2.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void write16(std::string& out, int16_t v)
{
    // The inverse of read16: -2 becomes 0xFFFE, written as 0xFE then 0xFF.
    const auto u = static_cast<uint16_t>(v);
    out += static_cast<char>(u & 0xff);
    out += static_cast<char>(u >> 8);
}

}  // namespace

std::vector<Step> decodeSteps(std::string_view bytes)
{
    std::vector<Step> steps;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Only whole steps are read; example: 20 bytes give 2 steps, and the last 2 bytes are ignored.
    for (std::size_t at = 0; at + stepBytes <= bytes.size(); at += stepBytes) {
        const unsigned char* p = data + at;
        Step step;
        // Any byte is a valid kind: 13 wraps to ChooseMode, and 200 gives 200 % 13 = 5,
        // CopyPrevious.
        step.kind = static_cast<StepKind>(p[0] % static_cast<unsigned>(StepKind::Count));
        step.a = read16(p + 1);
        step.b = read16(p + 3);
        // Bytes 5 to 8, least significant first, the same order encodeSteps writes.
        step.answers = static_cast<uint32_t>(p[5]) | (static_cast<uint32_t>(p[6]) << 8) |
                       (static_cast<uint32_t>(p[7]) << 16) | (static_cast<uint32_t>(p[8]) << 24);
        steps.push_back(step);
    }
    return steps;
}

std::string encodeSteps(const std::vector<Step>& steps)
{
    std::string out;
    for (const Step& step : steps) {
        // The kind byte is written as is, so only kinds below Count come back unchanged.
        out += static_cast<char>(step.kind);
        write16(out, step.a);
        write16(out, step.b);
        for (int shift = 0; shift < 32; shift += 8)
            out += static_cast<char>((step.answers >> shift) & 0xff);
    }
    return out;
}

// a is printed as stored, so undo and redo show the formula, for example "Ctrl+Z, 7 % 4 + 1
// times", not the count; Count and any other value give "?".
std::string describe(const Step& step)
{
    const std::string a = std::to_string(step.a);
    const std::string at = "(" + a + ", " + std::to_string(step.b) + ")";
    switch (step.kind) {
    case StepKind::ChooseMode: return "action mode key " + a;
    case StepKind::Press: return "press " + at;
    case StepKind::Move: return "move " + at;
    case StepKind::Release: return "release " + at;
    case StepKind::Button: return "button #" + a;
    case StepKind::CopyPrevious: return "Ctrl+D";
    case StepKind::ShowImage: return "image #" + a;
    case StepKind::Undo: return "Ctrl+Z, " + a + " % 4 + 1 times";
    case StepKind::Redo: return "Ctrl+Y, " + a + " % 4 + 1 times";
    case StepKind::ExportImport: return "export then import format #" + a;
    case StepKind::ReopenFolder: return "Ctrl+O on the same folder";
    case StepKind::TimerTick: return "autosave timer";
    case StepKind::Kill: return "kill, start again on the folder";
    case StepKind::Count: break;
    }
    return "?";
}

}  // namespace tracewell
