#pragma once
// Exports that write into a folder the user picks say what they would replace there and ask first;
// a front end with nobody to ask (the batch) answers yes, and the closing message then counts what
// was replaced.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

class Ui;

// The entries of `targets` that exist already, in their order.
std::vector<std::filesystem::path> existingEntries(const std::vector<std::filesystem::path>& targets);

// "2 fichier(s) de ce dossier seront remplacés :", their names (the first ten, then "..."), and
// the question; true to go on. Nothing to replace: true, nothing asked.
bool confirmReplacing(Ui& ui, const std::vector<std::filesystem::path>& replaced, int32_t langue);

// A dataset written into a folder that holds other things: says so, and what it would replace;
// true to go on. An empty folder: true, nothing asked.
bool confirmWritingInto(Ui& ui, const std::filesystem::path& folder, const std::vector<std::filesystem::path>& replaced,
                        int32_t langue);

// `closing`, then "3 fichier(s) remplacé(s)." on a line of its own when some were.
std::string withReplacedCount(const std::string& closing, std::size_t replaced, int32_t langue);

}  // namespace tracewell
