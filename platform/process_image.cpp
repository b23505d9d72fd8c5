#include "platform/process_image.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cogo::platform {

std::string own_program_file() {
    // Linux names the file of the running program through /proc; it stays right however
    // the program was started (a relative path, a link, the PATH).
    std::string path(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

bool is_runnable_file(const std::string& host_path) {
    struct stat st;
    return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(host_path.c_str(), X_OK) == 0;
}

std::string replace_process(const std::string& host_path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(host_path.c_str(), argv.data());
    return std::strerror(errno);
}

}  // namespace cogo::platform
