// hold_file.exe PATH: opens PATH as another Windows program does that reads it and lets
// nobody else change or remove it (a CAD system reading the last drawing file), says "held"
// on standard output, and keeps it so until its standard input ends. For the tests of the
// Windows build only.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HANDLE file =
        ::CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    char byte;
    DWORD got;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got > 0) {
    }
    ::CloseHandle(file);
    return 0;
}
