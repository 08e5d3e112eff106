#pragma once
// This process's memory as the kernel counts it: resident now and at its peak, in MB.

#include <fstream>
#include <string>

namespace tracewell {

struct Resident {
    double now = 0;
    double peak = 0;
};

inline Resident resident()
{
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            r.now = std::stod(line.substr(6)) / 1024;
        else if (line.starts_with("VmHWM:"))
            r.peak = std::stod(line.substr(6)) / 1024;
    }
    return r;
}

}  // namespace tracewell
