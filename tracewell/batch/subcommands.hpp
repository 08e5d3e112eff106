#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tracewell {

struct Subcommand {
    std::string name;
    std::string usage;  // the lines --help prints for it
    std::function<int(const std::vector<std::string>& args)> run;
};

// Every subcommand, in the order --help lists them.
const std::vector<Subcommand>& subcommands();

std::string batchUsage();
// What `tracewell-batch SUBCOMMAND --help` prints: its own lines and the common options.
std::string subcommandUsage(const Subcommand& sub);

}  // namespace tracewell
