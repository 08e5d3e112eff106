/*
 * Returns the build-time TRACEWELL_VERSION string, kept in one function-local static, and the
 * --version line.
 */
#include "app/version.hpp"

namespace tracewell {

const std::string& programVersion()
{
    static const std::string version = TRACEWELL_VERSION;
    return version;
}

std::string versionText(const std::string& program)
{
    return program + " " + programVersion() + "\n";
}

}  // namespace tracewell
