#pragma once
// The recovery file of an image folder: the whole annotation work on it, written by the autosave
// in our own VIA format and read back exactly, so work survives a crash, a power cut or a window
// closed before an export.

#include "editing/image_shapes.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

struct CarriedFiles;
struct Workspace;

// Where recovery files live: "recovery" in the per-user data folder. Not created here.
std::filesystem::path recoveryFolder();

// The file for `imageFolder` in `folder`, one per image folder, named from its absolute path: the
// path's readable tail and a hash of the whole of it.
std::filesystem::path recoveryFileFor(const std::filesystem::path& folder, const std::filesystem::path& imageFolder);

// Where a recovery file is kept aside when the user declines it (one previous file per folder).
std::filesystem::path previousRecoveryOf(const std::filesystem::path& file);

// A free name beside `file` for a recovery file that could not be read, so it is never overwritten.
std::filesystem::path unreadableRecoveryOf(const std::filesystem::path& file);

// The document of the workspace's work; an image file that is gone counts 0 bytes instead of
// stopping the save.
std::string recoveryDocument(const Workspace& ws);

// The shapes of every image of `images` as `file` holds them, in their order (an image the file
// does not name has none; a shape saved without a class gets the default class of
// default_class_answers.hpp), with what they carried from other tools' files; into `carried` (when
// given) what the workspace carried. Throws std::exception with a readable text when it cannot be read.
std::vector<ImageShapes> readRecoveryFile(const std::filesystem::path& file, const std::vector<std::string>& images,
                                          CarriedFiles* carried = nullptr);

}  // namespace tracewell
