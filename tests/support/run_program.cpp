/*
 * Finds the project's programs through TRACEWELL_BIN_DIR and runs them, or scripts the tests
 * write, through LanceAppliAttenteFin, turning its outcome into a ProgramResult.
 */
#include "support/run_program.hpp"

#include "masks/program_launch.hpp"
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <stdexcept>

namespace tracewell {

std::filesystem::path programPath(const std::string& name)
{
    // The variable is read on every call, so a missing one throws only when a test runs a program.
    const char* folder = std::getenv("TRACEWELL_BIN_DIR");
    if (!folder)
        throw std::runtime_error("TRACEWELL_BIN_DIR is not set");
    return std::filesystem::path(folder) / name;
}

ProgramResult runProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDirectory)
{
    return runProgramAt(programPath(name), args, workingDirectory);
}

ProgramResult runProgramAt(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::filesystem::path& workingDirectory)
{
    const ProgramOutcome run = LanceAppliAttenteFin(program, workingDirectory, args, true);
    // A program that did not start throws, so it is never confused with one that ended with -1.
    if (!run.started)
        throw std::runtime_error("cannot start " + program.string() + ": " + run.startError);
    // A run ended by a signal reports -1, the same as ProgramResult's default.
    return {run.signal == 0 ? run.exitStatus : -1, run.output, run.errors};
}

void writeScript(const std::filesystem::path& file, const std::string& body)
{
    writeTextFile(file, "#!/bin/sh\n" + body);
    // The script gets owner read, write and execute, and every other permission bit is replaced.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

}  // namespace tracewell
