// What the tests of the front command and of the package share: the built programs'
// names, a drive and a current directory of one run, and every file in them with its bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace cogo::test {

inline std::vector<std::string> built_programs() {
    std::vector<std::string> names;
    std::istringstream list(COGO_PROGRAMS);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

// Every file below `root` (relative path, its bytes) and every directory (with a slash).
inline std::map<std::string, std::string> files_below(const std::string& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string path = fs::relative(entry.path(), root).string();
        if (entry.is_directory())
            files[path + "/"] = "";
        else
            files[path] = read_file(entry.path().string());
    }
    return files;
}

inline void make_runnable(const std::string& path, const std::string& text) {
    write_file(path, text);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// A drive and a current directory for one run, COGO_NOW fixed.
struct front_world {
    scratch_drive drive;
    scratch_drive cwd;

    front_world() { std::filesystem::remove_all(cwd.path("acad")); }

    run_result run(const std::string& program, const std::vector<std::string>& args,
                   const std::string& keys = "") const {
        run_options options;
        options.args = args;
        options.cwd = cwd.root();
        options.stdin_bytes = keys;
        options.env = {{"COGO_DRIVE", drive.root()}, {"COGO_NOW", "1700000000"}};
        return run_program(program, options);
    }

    std::map<std::string, std::string> drive_files() const { return files_below(drive.root()); }
    std::map<std::string, std::string> cwd_files() const { return files_below(cwd.root()); }
};

}  // namespace cogo::test
