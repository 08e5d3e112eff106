#include "support/run_program.hpp"

#include "support/temp_dir.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>

extern char** environ;

std::filesystem::path programPath(const std::string& name)
{
    const char* folder = std::getenv("TRACEWELL_BIN_DIR");
    if (!folder)
        throw std::runtime_error("TRACEWELL_BIN_DIR is not set");
    return std::filesystem::path(folder) / name;
}

ProgramResult runProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::filesystem::path& workingDirectory)
{
    TempDir captures;
    const auto outFile = captures / "out";
    const auto errFile = captures / "err";
    const std::string program = programPath(name).string();

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);

    int status = 0;
    waitpid(pid, &status, 0);
    ProgramResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readTextFile(outFile);
    result.err = readTextFile(errFile);
    return result;
}
