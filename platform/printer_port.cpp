#include "platform/printer_port.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/break_signal.h"

namespace cogo::platform {
namespace {

struct printer_state {
    bool status_loaded = false;
    std::optional<std::vector<std::uint8_t>> statuses;  // from COGO_PRINTER_STATUS
    std::size_t next_status = 0;

    bool open_tried = false;
    std::FILE* stream = nullptr;
    pid_t spooler = -1;
};

printer_state printer;
bool exit_close_registered = false;

extern "C" void close_at_exit() { printer_close(); }

void load_statuses() {
    printer.status_loaded = true;
    const char* path = std::getenv("COGO_PRINTER_STATUS");
    if (!path || !*path) return;
    std::vector<std::uint8_t> values;
    std::ifstream in(path);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        errno = 0;
        unsigned long v = std::strtoul(word.c_str(), &end, 16);
        bool ok =
            end && *end == '\0' && errno == 0 && v <= 0xFF && word[0] != '-' && word[0] != '+';
        values.push_back(ok ? static_cast<std::uint8_t>(v) : 0);
    }
    printer.statuses = std::move(values);
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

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
std::FILE* start_spooler(std::string_view command) {
    std::vector<std::string> words = split_words(command);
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
    printer.spooler = pid;
    return ::fdopen(data[1], "w");
}

std::FILE* printer_stream() {
    if (printer.open_tried) return printer.stream;
    printer.open_tried = true;
    const char* target = std::getenv("COGO_PRINTER");
    if (!target || !*target) return nullptr;
    // A spooler that ends early must not end this program: its writes just fail.
    ignore_broken_pipes();
    if (target[0] == '|')
        printer.stream = start_spooler(target + 1);
    else
        printer.stream = std::fopen(target, "ae");
    if (printer.stream && !exit_close_registered) {
        exit_close_registered = true;
        std::atexit(close_at_exit);
    }
    return printer.stream;
}

}  // namespace

std::uint8_t printer_status() {
    if (!printer.status_loaded) load_statuses();
    if (printer.statuses) {
        const auto& s = *printer.statuses;
        if (s.empty()) return 0x00;
        std::uint8_t v = s[std::min(printer.next_status, s.size() - 1)];
        if (printer.next_status < s.size()) ++printer.next_status;
        return v;
    }
    return printer_stream() ? kPrinterReady : 0x00;
}

void wait_between_status_reads() { ::sched_yield(); }

bool printer_write(std::string_view text) {
    std::FILE* f = printer_stream();
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return ok;
}

void printer_close() {
    if (printer.stream) std::fclose(printer.stream);
    printer.stream = nullptr;
    if (printer.spooler > 0) {
        while (::waitpid(printer.spooler, nullptr, 0) < 0 && errno == EINTR) {
        }
        printer.spooler = -1;
    }
}

void printer_reset() {
    printer_close();
    printer = printer_state{};
}

}  // namespace cogo::platform
