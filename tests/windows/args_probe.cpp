// args_probe.exe OUT CODE ARGS...: writes each of ARGS between < and > to the file OUT, as
// the C library split its command line, and exits with CODE. For the tests of the Windows
// build only.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 2;
    for (int i = 3; i < argc; ++i) std::fprintf(out, "<%s>", argv[i]);
    std::fclose(out);
    return std::atoi(argv[2]);
}
