#pragma once
// How the names listed in "images.txt" become file paths inside the job folder.

#include <string>

// The name up to, not including, its last "."; a name without "." is its own stem.
std::string maskStem(const std::string& name);

// A name that stays a file inside "images" and "masks": no path separator, no NUL (which would
// cut the path short), and neither "." nor "..".
bool staysInJobFolders(const std::string& name);
