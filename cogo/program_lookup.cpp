/*
 * Checks a program name against a given list and works out the directory and file name under which
 * that program is to be found, from the path of cogo's own file and two build-time settings.
 */
#include "cogo/program_lookup.h"

#include <algorithm>
#include <filesystem>

#include "platform/file_system.h"

namespace cogo::front {

bool is_known_program(std::span<const std::string_view> known, std::string_view name) {
    return std::find(known.begin(), known.end(), name) != known.end();
}

std::string_view installed_program_directory() { return COGO_PROGRAM_DIR_FROM_BIN; }

std::string program_directory(const std::string& own_file) {
    // With "../libexec/cogo", /usr/bin/cogo leads to /usr/libexec/cogo.
    std::filesystem::path own_dir = std::filesystem::path(own_file).parent_path();
    // The own file comes with its links resolved, so ".." can be taken away as text.
    std::filesystem::path installed = (own_dir / installed_program_directory()).lexically_normal();
    if (platform::kind_of(installed.string(), true) == platform::entry_kind::directory)
        return installed.string();
    return own_dir.string();
}

std::string program_file_name(std::string_view name) {
    return std::string(name) + COGO_PROGRAM_SUFFIX;
}

}  // namespace cogo::front
