#include "tests/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cogo::test {

std::string program_path(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    return std::string(COGO_BIN_DIR) + "/" + name;
}

run_result run_program(const std::string& name, const run_options& options) {
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) throw std::runtime_error("pipe");
    std::string path = program_path(name);

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            close(fd);
        signal(SIGPIPE, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        for (const auto& key : options.unset_env) unsetenv(key.c_str());
        for (const auto& [key, value] : options.env) setenv(key.c_str(), value.c_str(), 1);
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    signal(SIGPIPE, SIG_IGN);
    bool out_open = true, err_open = true;
    if (options.stdout_closed) {
        close(out_pipe[0]);
        out_open = false;
    }
    fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

    run_result result;
    std::size_t written = 0;
    bool in_open = true;
    if (options.stdin_bytes.empty()) {
        close(in_pipe[1]);
        in_open = false;
    }
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    while (out_open || err_open) {
        pollfd fds[3];
        int n = 0;
        int out_i = -1, err_i = -1, in_i = -1;
        if (out_open) {
            fds[n] = {out_pipe[0], POLLIN, 0};
            out_i = n++;
        }
        if (err_open) {
            fds[n] = {err_pipe[0], POLLIN, 0};
            err_i = n++;
        }
        if (in_open) {
            fds[n] = {in_pipe[1], POLLOUT, 0};
            in_i = n++;
        }
        int ready = poll(fds, n, 200);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
        if (ready <= 0) continue;
        char buf[65536];
        auto drain = [&](int i, int fd, std::string& into, bool& open) {
            if (i < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) return;
            ssize_t got = read(fd, buf, sizeof buf);
            if (got > 0)
                into.append(buf, got);
            else if (got == 0 || errno != EINTR)
                open = false;
        };
        drain(out_i, out_pipe[0], result.out, out_open);
        drain(err_i, err_pipe[0], result.err, err_open);
        if (in_i >= 0 && (fds[in_i].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(in_pipe[1], options.stdin_bytes.data() + written,
                                options.stdin_bytes.size() - written);
            if (put > 0) written += put;
            if (put < 0 && errno != EAGAIN) written = options.stdin_bytes.size();
            if (written == options.stdin_bytes.size()) {
                close(in_pipe[1]);
                in_open = false;
            }
        }
    }
    if (in_open) close(in_pipe[1]);
    if (!options.stdout_closed) close(out_pipe[0]);
    close(err_pipe[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.peak_kib = usage.ru_maxrss;
    return result;
}

background_run::background_run(const std::string& name, const run_options& options) {
    int in_pipe[2];
    if (pipe(in_pipe)) throw std::runtime_error("pipe");
    std::string path = program_path(name);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        dup2(in_pipe[0], 0);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(in_pipe[0]);
        close(in_pipe[1]);
        signal(SIGPIPE, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        for (const auto& key : options.unset_env) unsetenv(key.c_str());
        for (const auto& [key, value] : options.env) setenv(key.c_str(), value.c_str(), 1);
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    stdin_ = in_pipe[1];
    if (!options.stdin_bytes.empty()) {
        ssize_t put = write(stdin_, options.stdin_bytes.data(), options.stdin_bytes.size());
        (void)put;
    }
}

background_run::~background_run() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        finish();
    }
}

run_result background_run::finish() { return finish(-1); }

run_result background_run::finish(int seconds) {
    run_result result;
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
    if (pid_ <= 0) return result;
    int status = 0;
    bool ended = false;
    if (seconds >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            ended = waitpid(pid_, &status, WNOHANG) == pid_;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) kill(pid_, SIGKILL);
    }
    while (!ended && waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace cogo::test
