// replace_process_probe.exe PROGRAM ARGS...: hands the run over to PROGRAM through
// platform::replace_process, as the front command does, so that PROGRAM's exit code is the
// probe's; 127 with the reason on standard error when PROGRAM cannot be started. For the
// tests of the Windows build only.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/process_image.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string why = cogo::platform::replace_process(argv[1], arguments);
    std::fprintf(stderr, "cannot run %s: %s\n", argv[1], why.c_str());
    return 127;
}
