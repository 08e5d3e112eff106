#pragma once
// The programs the build put in build/bin, for tests that run them as a user would.

#include <cstdlib>
#include <filesystem>
#include <string>

// TRACEWELL_BIN_DIR (set by CTest) / name.
inline std::filesystem::path builtProgram(const std::string& name)
{
    const char* folder = std::getenv("TRACEWELL_BIN_DIR");
    return std::filesystem::path(folder != nullptr ? folder : "TRACEWELL_BIN_DIR-is-not-set") / name;
}
