// stdin_probe.exe OUT: copies its standard input, byte for byte, to the file OUT; a stand-in
// for a print spooler command (COGO_PRINTER="|stdin_probe.exe OUT"). For the tests of the
// Windows build only.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    ::_setmode(0, _O_BINARY);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 2;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        std::fwrite(buffer, 1, got, out);
    std::fclose(out);
    return 0;
}
