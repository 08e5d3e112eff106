/*
 * Tests LanceAppliAttenteFin, which starts a program in a given working folder with a list of
 * arguments and waits for it to end. It returns a ProgramOutcome holding the captured output and
 * errors, the exit status or signal, whether the program started or was stopped, and the reason a
 * start failed. Each test program is a shell script written with writeScript into a TempDir. An
 * optional ProgramWatch supplies callbacks (stopRequested, outputLine, waiting) and a polling
 * interval used while the program runs.
 */
#include "masks/program_launch.hpp"

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

TEST(LanceAppliAttenteFin, RunsInTheWorkingFolderWithExactlyTheGivenArguments)
{
    TempDir tmp;
    fs::create_directory(tmp / "job folder");
    // The script prints its working folder, its argument count and then each argument on its own
    // line.
    writeScript(tmp / "show", "pwd\necho $#\nfor a in \"$@\"; do echo \"$a\"; done\n");
    const ProgramOutcome run =
        LanceAppliAttenteFin(tmp / "show", tmp / "job folder", {"a b", "$HOME", ";ls", "*"}, true);
    ASSERT_TRUE(run.succeeded()) << run.startError << run.errors;
    // pwd prints the resolved path, so the expected folder is canonicalised too; "4" is the
    // argument count.
    EXPECT_EQ(run.output, fs::canonical(tmp / "job folder").string() + "\n4\na b\n$HOME\n;ls\n*\n");

    // An empty argument list gives a count of 0.
    const ProgramOutcome none = LanceAppliAttenteFin(tmp / "show", tmp / "job folder", {}, true);
    EXPECT_EQ(none.output, fs::canonical(tmp / "job folder").string() + "\n0\n");
}

TEST(LanceAppliAttenteFin, ARelativeProgramPathIsNotTakenFromTheWorkingFolder)
{
    TempDir tmp;
    fs::create_directory(tmp / "job");
    // Two scripts share the name "tool"; the output "right" shows the relative path resolves
    // against the caller's current folder set by WorkingDirectory, not the working folder given.
    writeScript(tmp / "tool", "echo right\n");
    writeScript(tmp / "job" / "tool", "echo wrong\n");
    WorkingDirectory here(tmp.path());
    EXPECT_EQ(LanceAppliAttenteFin("tool", tmp / "job", {}, true).output, "right\n");
}

TEST(LanceAppliAttenteFin, CollectsErrorsAndTheWayTheProgramEnded)
{
    TempDir tmp;
    writeScript(tmp / "fails", "echo 'first problem' >&2\necho 'second problem' >&2\nexit 3\n");
    // Called with only a program and a folder, taking the remaining parameters' defaults.
    const ProgramOutcome failed = LanceAppliAttenteFin(tmp / "fails", tmp.path());
    EXPECT_TRUE(failed.started);
    EXPECT_FALSE(failed.succeeded());
    // exit 3 reaches exitStatus, and both error lines are kept in order.
    EXPECT_EQ(failed.exitStatus, 3);
    EXPECT_EQ(failed.errors, "first problem\nsecond problem\n");

    // The script kills its own shell with signal 9, so the outcome reports the signal rather than
    // an exit status.
    writeScript(tmp / "killed", "kill -9 $$\n");
    const ProgramOutcome killed = LanceAppliAttenteFin(tmp / "killed", tmp.path());
    EXPECT_TRUE(killed.started);
    EXPECT_FALSE(killed.succeeded());
    EXPECT_EQ(killed.signal, 9);
}

// A program the watch asks to stop is killed, and what it said is kept; a child it started, which holds
// the error stream too, does not keep the caller waiting. Nothing else ends a long run.
TEST(LanceAppliAttenteFin, AProgramIsStoppedOnRequestAndOnlyThen)
{
    TempDir tmp;
    // The background sleep inherits the error stream, so waiting for that stream to close would
    // also wait for the child.
    writeScript(tmp / "hangs", "echo 'started' >&2\nsleep 30 &\nsleep 30\n");
    ProgramWatch watch;
    const auto start = std::chrono::steady_clock::now();
    // Asks for a stop once 300 ms have passed since the start.
    watch.stopRequested = [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300); };
    const ProgramOutcome hung = LanceAppliAttenteFin(tmp / "hangs", tmp.path(), {}, false, watch);
    EXPECT_TRUE(hung.started);
    EXPECT_TRUE(hung.stopped);
    EXPECT_FALSE(hung.succeeded());
    // What the program wrote before it was stopped is kept.
    EXPECT_EQ(hung.errors, "started\n");

    writeScript(tmp / "slow", "sleep 1\nexit 0\n");
    int asked = 0;
    // ++asked < 0 stays false for the positive counts it produces, so this only counts polls; more
    // than five during a one-second run shows the watch is asked repeatedly while the program
    // runs.
    watch.stopRequested = [&] { return ++asked < 0; };
    const ProgramOutcome slow = LanceAppliAttenteFin(tmp / "slow", tmp.path(), {}, false, watch);
    EXPECT_FALSE(slow.stopped);
    EXPECT_TRUE(slow.succeeded());
    EXPECT_GT(asked, 5) << "asked while it ran";
}

TEST(LanceAppliAttenteFin, ReportsWhatCouldNotBeStarted)
{
    TempDir tmp;
    const ProgramOutcome missing = LanceAppliAttenteFin(tmp / "nothing-here", tmp.path());
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.succeeded());
    // startError carries the system's text for the failed start.
    EXPECT_EQ(missing.startError, "No such file or directory");

    writeTextFile(tmp / "not-executable", "data");
    EXPECT_EQ(LanceAppliAttenteFin(tmp / "not-executable", tmp.path()).startError, "Permission denied");

    writeScript(tmp / "ok", "exit 0\n");
    // A missing working folder also makes the start fail.
    EXPECT_FALSE(LanceAppliAttenteFin(tmp / "ok", tmp / "no-such-folder").started);
}

TEST(LanceAppliAttenteFin, ALotOnBothStreamsDoesNotBlock)
{
    TempDir tmp;
    // 3000 lines on each stream, enough that reading one stream only after the other ends could
    // fill a pipe and block both sides.
    writeScript(tmp / "chatty", "i=0\nwhile [ $i -lt 3000 ]; do\n"
                                "  echo 'a line of output for the pipe buffer' ; echo 'and one of errors' >&2\n"
                                "  i=$((i+1))\ndone\n");
    const ProgramOutcome run = LanceAppliAttenteFin(tmp / "chatty", tmp.path(), {}, true);
    EXPECT_TRUE(run.succeeded());
    // An output line is 36 characters plus a newline, 37 bytes; an error line is 17 plus a
    // newline, 18.
    EXPECT_EQ(run.output.size(), 3000u * 37);
    EXPECT_EQ(run.errors.size(), 3000u * 18);
}

}  // namespace

namespace {

TEST(LanceAppliAttenteFin, AWatchGetsEachOutputLineAsItComesAndTicksWhileWaiting)
{
    TempDir tmp;
    // The second line comes only once the watch has seen the first one and created "go".
    writeScript(tmp / "slow", "printf 'first\\r\\n'\nwhile [ ! -e go ]; do sleep 0.01; done\n"
                              "echo second\necho oops >&2\nprintf 'no line end'\n");
    std::vector<std::string> lines;
    int ticks = 0;
    ProgramWatch watch;
    // Lines arrive without their ending: "first\r\n" reaches the callback as "first".
    watch.outputLine = [&](const std::string& line) {
        lines.push_back(line);
        // Creating "go" lets the script go on, so "second" can only come if "first" was delivered
        // while the program still ran.
        if (line == "first")
            writeTextFile(tmp / "go", "");
    };
    watch.waiting = [&] { ++ticks; };
    watch.interval = std::chrono::milliseconds(5);
    const ProgramOutcome run = LanceAppliAttenteFin(tmp / "slow", tmp.path(), {}, false, watch);
    ASSERT_TRUE(run.succeeded()) << run.errors;
    // Trailing text with no line end is delivered as a last line once the program ends.
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "no line end"}));
    // The collected output keeps the raw bytes, CR included.
    EXPECT_EQ(run.output, "first\r\nsecond\nno line end");
    EXPECT_EQ(run.errors, "oops\n");
    // waiting ran at least once while the program was polled.
    EXPECT_GE(ticks, 1);
}

}  // namespace
