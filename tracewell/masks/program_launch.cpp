#include "masks/program_launch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// A pipe whose ends are closed on destruction and never leak into other children.
class Pipe {
public:
    Pipe()
    {
        if (pipe2(ends_.data(), O_CLOEXEC) != 0)
            ends_ = {-1, -1};
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool valid() const { return ends_[0] >= 0; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeRead() { closeEnd(ends_[0]); }
    void closeWrite() { closeEnd(ends_[1]); }

private:
    static void closeEnd(int& fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    std::array<int, 2> ends_{-1, -1};
};

// Hands complete lines of the output to the watch, without their LF or CR LF end.
void passLines(const ProgramWatch& watch, std::string& pending, const char* data, std::size_t size)
{
    pending.append(data, size);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::size_t length = end > start && pending[end - 1] == '\r' ? end - start - 1 : end - start;
        watch.outputLine(pending.substr(start, length));
    }
    pending.erase(0, start);
}

// Ends the program when the watch asks for it: its whole group, so whatever it started goes too.
class Stopper {
public:
    Stopper(pid_t child, const ProgramWatch& watch, ProgramOutcome& outcome)
        : child_(child), watch_(watch), outcome_(outcome)
    {
    }

    // Whether the caller must look again every interval instead of waiting for the program.
    bool polling() const { return static_cast<bool>(watch_.waiting) || static_cast<bool>(watch_.stopRequested); }

    // Lets the watch see the program still runs; true once it has been stopped.
    bool tick()
    {
        if (watch_.waiting)
            watch_.waiting();
        if (!outcome_.stopped && watch_.stopRequested && watch_.stopRequested()) {
            outcome_.stopped = true;
            kill(-child_, SIGKILL);
        }
        return outcome_.stopped;
    }

private:
    pid_t child_;
    const ProgramWatch& watch_;
    ProgramOutcome& outcome_;
};

// Reads both pipes until the program has closed them; reading them together keeps a program
// that fills one of them from blocking.
void drain(Pipe& errors, Pipe* output, ProgramOutcome& outcome, const ProgramWatch& watch, Stopper& stopper)
{
    std::array<pollfd, 2> fds{pollfd{errors.readEnd(), POLLIN, 0}, pollfd{output ? output->readEnd() : -1, POLLIN, 0}};
    std::array<std::string*, 2> texts{&outcome.errors, &outcome.output};
    std::array<char, 4096> buffer;
    std::string pendingLine;
    const int timeout = stopper.polling() ? static_cast<int>(watch.interval.count()) : -1;
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const int ready = poll(fds.data(), fds.size(), timeout);
        const bool stopped = stopper.polling() && stopper.tick();
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (ready == 0 && stopped)
            break;  // killed, yet something outside its group still holds the pipes
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                texts[i]->append(buffer.data(), static_cast<std::size_t>(n));
                if (i == 1 && watch.outputLine)
                    passLines(watch, pendingLine, buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
            }
        }
    }
    if (!pendingLine.empty() && watch.outputLine)
        watch.outputLine(pendingLine);
}

}  // namespace

ProgramOutcome LanceAppliAttenteFin(const fs::path& NomFichier, const fs::path& workingFolder,
                                    const std::vector<std::string>& arguments, bool captureOutput,
                                    const ProgramWatch& watch)
{
    captureOutput = captureOutput || static_cast<bool>(watch.outputLine);
    ProgramOutcome outcome;
    Pipe errors;
    Pipe output;
    if (!errors.valid() || (captureOutput && !output.valid())) {
        outcome.startError = std::strerror(errno);
        return outcome;
    }

    // The program path must not depend on the working folder the child changes to.
    std::error_code ec;
    const std::string program = fs::absolute(NomFichier, ec).string();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // A group of its own, so that a stop ends whatever it started as well.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_adddup2(&actions, errors.writeEnd(), STDERR_FILENO);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, output.writeEnd(), STDOUT_FILENO);
    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    errors.closeWrite();
    output.closeWrite();
    if (spawnError != 0) {
        outcome.startError = std::strerror(spawnError);
        return outcome;
    }
    outcome.started = true;

    Stopper stopper(pid, watch, outcome);
    drain(errors, captureOutput ? &output : nullptr, outcome, watch, stopper);
    // A program may close its streams and still run: the watch goes on seeing it, and may stop it.
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &status, stopper.polling() ? WNOHANG : 0);
        if (waited == 0) {
            std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(watch.interval, std::chrono::milliseconds(10)));
            stopper.tick();
        }
    } while (waited == 0 || (waited < 0 && errno == EINTR));
    if (waited < 0)
        return outcome;  // no status known: not a success
    if (WIFEXITED(status))
        outcome.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

}  // namespace tracewell
