#pragma once
// Large buffers in 2 MB pages where the system allows it. Each 4 KB page a process writes first
// costs a fault: on this project's virtual machines 37 MB of them took 0.25 s, against 0.02 s for
// the same bytes in 2 MB pages (transparent huge pages, which Debian grants on request).

#include <cstddef>

namespace tracewell {

// Asks for 2 MB pages over the whole 2 MB pages that [data, data + length) holds; a request the
// system refuses changes nothing.
void preferHugePages(void* data, std::size_t length);

}  // namespace tracewell
