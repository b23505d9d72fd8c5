// run_program_probe.exe PROGRAM ARGS...: runs PROGRAM through platform::run_program and
// exits with what it returns, as the front command passes a program's exit code on. For the
// tests of the Windows build only.
#include <string>
#include <vector>

#include "platform/process.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::vector<std::string> arguments(argv + 2, argv + argc);
    return cogo::platform::run_program(argv[1], arguments);
}
