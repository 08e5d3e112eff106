#pragma once
// Programs for tests that run them as a user would: the ones the build put in build/bin, and
// small stand-ins written by the test.

#include "support/temp_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

// TRACEWELL_BIN_DIR (set by CTest) / name.
inline std::filesystem::path builtProgram(const std::string& name)
{
    const char* folder = std::getenv("TRACEWELL_BIN_DIR");
    return std::filesystem::path(folder != nullptr ? folder : "TRACEWELL_BIN_DIR-is-not-set") / name;
}

// An executable shell script holding `body`.
inline void writeScript(const std::filesystem::path& file, const std::string& body)
{
    writeTextFile(file, "#!/bin/sh\n" + body);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}
