/*
 * Makes a private directory tree under the host's temporary directory and removes it with the
 * object. Relative names go through path(), which puts root_ in front. The free functions then
 * move the contents as raw bytes.
 */
#include "tests/support/scratch_drive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cogo::test {

namespace fs = std::filesystem;

scratch_drive::scratch_drive() {
    std::string pattern = (fs::temp_directory_path() / "cogo-drive-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    fs::create_directories(root_ + "/acad/zpr/points");
}

scratch_drive::~scratch_drive() {
    std::error_code ignored;
    // Owner rights come back first, because entries of a read-only root_ could not be removed. The
    // error_code overloads keep the destructor from throwing.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

void scratch_drive::write(const std::string& relative, const std::string& bytes) const {
    fs::path target = path(relative);
    fs::create_directories(target.parent_path());
    write_file(target.string(), bytes);
}

std::string scratch_drive::read(const std::string& relative) const {
    return read_file(path(relative));
}

bool scratch_drive::exists(const std::string& relative) const { return fs::exists(path(relative)); }

std::string read_file(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const std::string& host_path, const std::string& bytes) {
    std::ofstream out(host_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace cogo::test
