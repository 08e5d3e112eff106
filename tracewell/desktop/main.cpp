// The desktop program's entry point. Until the main window is built it reports what the core
// offers and where the console front end is.
#include <cstdio>

int main()
{
    std::puts("tracewell: the desktop window is not built yet.\n"
              "The annotation core is ready; use tracewell-batch (same folder) for work without a screen.");
    return 0;
}
