// tracewell-batch: the labelling core without a screen. Each subcommand lives in its own file and
// registers here; exit status 0 only when every step succeeded, 1 when one failed, 2 on bad usage.
#include "app/version.hpp"
#include "batch/subcommands.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

using namespace tracewell;

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        std::cout << batchUsage();
        return args.empty() ? 2 : 0;
    }
    if (args.front() == "--version") {
        std::cout << versionText("tracewell-batch");
        return 0;
    }
    for (const Subcommand& sub : subcommands()) {
        if (args.front() != sub.name)
            continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (std::find(rest.begin(), rest.end(), "--help") != rest.end() ||
            std::find(rest.begin(), rest.end(), "-h") != rest.end()) {
            std::cout << subcommandUsage(sub);
            return 0;
        }
        return sub.run(rest);
    }
    std::cerr << "tracewell-batch: unknown subcommand \"" << args.front() << "\"\n\n" << batchUsage();
    return 2;
}
