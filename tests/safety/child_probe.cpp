// A stand-in printer command: writes to the file named by its argument what it inherited
// (the signals it started with ignored or blocked, and its open descriptors), then reads its
// standard input to the end.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string report;
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction sa {};
        if (sigaction(sig, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN)
            report += "ignored " + std::to_string(sig) + "\n";
        if (sigismember(&blocked, sig) == 1) report += "blocked " + std::to_string(sig) + "\n";
    }
    // The descriptors open now, the one that lists them aside.
    DIR* d = opendir("/proc/self/fd");
    int listing = d ? dirfd(d) : -1;
    while (dirent* e = d ? readdir(d) : nullptr) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || std::atoi(name.c_str()) == listing) continue;
        report += "fd " + name + "\n";
    }
    if (d) closedir(d);
    char buffer[4096];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    if (std::FILE* out = std::fopen(argv[1], "w")) {
        std::fputs(report.c_str(), out);
        std::fclose(out);
    }
    return 0;
}
