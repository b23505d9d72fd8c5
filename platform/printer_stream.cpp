#include "platform/printer_stream.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/printer_port.h"

namespace cogo::platform {
namespace {

// In the child before exec: every signal back to its default, none blocked, and no file of
// the run left open but standard input, output and error (and `keep`, which exec closes).
void start_clean(int keep) {
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    auto close_from = [](unsigned first, unsigned last) {
        if (first > last) return;
        if (::close_range(first, last, 0) == 0) return;
        long limit = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
        for (long fd = first; fd <= std::min<long>(last, limit); ++fd)
            ::close(static_cast<int>(fd));
    };
    close_from(3, static_cast<unsigned>(keep) - 1);
    close_from(static_cast<unsigned>(keep) + 1, ~0U);
}

// Starts the spooler command with a pipe to its standard input. The exec failure of the
// child is seen through a second pipe that exec closes.
std::FILE* start_spooler_command(std::string_view command, pid_t& child) {
    std::vector<std::string> words = split_command(command);
    if (words.empty()) return nullptr;
    int data[2], report[2];
    if (::pipe2(data, O_CLOEXEC) != 0) return nullptr;
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(data[0]);
        ::close(data[1]);
        return nullptr;
    }
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {data[0], data[1], report[0], report[1]}) ::close(fd);
        return nullptr;
    }
    if (pid == 0) {
        ::dup2(data[0], STDIN_FILENO);
        int null_fd = ::open("/dev/null", O_WRONLY);
        if (null_fd >= 0) ::dup2(null_fd, STDOUT_FILENO);
        start_clean(report[1]);
        ::execvp(argv[0], argv.data());
        int err = errno;
        ssize_t ignored = ::write(report[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    ::close(data[0]);
    ::close(report[1]);
    int err = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n > 0) {
        ::close(data[1]);
        ::waitpid(pid, nullptr, 0);
        return nullptr;
    }
    child = pid;
    return ::fdopen(data[1], "w");
}

}  // namespace

std::FILE* open_printer_file(const char* path) { return std::fopen(path, "ae"); }

std::FILE* start_spooler(std::string_view command, std::intptr_t& child) {
    pid_t pid = -1;
    std::FILE* stream = start_spooler_command(command, pid);
    if (stream) child = pid;
    return stream;
}

void wait_for_spooler(std::intptr_t child) {
    while (::waitpid(static_cast<pid_t>(child), nullptr, 0) < 0 && errno == EINTR) {
    }
}

void wait_between_status_reads() { ::sched_yield(); }

}  // namespace cogo::platform
