#pragma once
// Whole-folder operations for the exports that assemble a folder tree. Each reports success only;
// the caller turns false into its own message.

#include <filesystem>
#include <string>

namespace tracewell {

// True when a folder exists at `path` afterwards; the parent must exist already.
bool createFolder(const std::filesystem::path& path);

// Copies the folder FromFld (paths trimmed of blanks and one trailing separator): to ToFld itself
// when ToFld does not exist, or into ToFld as a sub-folder of the same name when it does.
// Same-named files are overwritten.
bool CopyFolder(const std::string& FromFld, const std::string& ToFld);

// Moves the folder `from` into the existing folder `into`, under its own name, which must not be
// taken there: renamed where both are on one file system (no bytes copied), else copied and then
// deleted. True when the whole folder is at its new place (its source may remain after a copy).
bool moveFolderInto(const std::filesystem::path& from, const std::filesystem::path& into);

// Deletes `Dir` and everything in it, permanently. True when no folder is left there.
bool DelDir(const std::filesystem::path& Dir);

// Creates `to`, which must not exist yet, holding the tree of `from`: each file a hard link where
// the file system allows one (no bytes copied; the file is never written through it), a copy
// otherwise; symbolic links are followed. Refuses a `to` inside `from`, which would copy itself.
bool linkOrCopyFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tracewell
