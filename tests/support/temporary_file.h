// A scratch file for a test that reads through a std::FILE, on every system: std::tmpfile
// would do on POSIX, but Windows' C library makes its files in the root of the current
// drive, where a user may not write and where test programs running at once take the same
// names. This one lies in the test's temporary directory under a name no other run takes,
// and is removed at the end of the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace cogo::test {

inline std::vector<std::string>& temporary_file_names() {
    static std::vector<std::string> names;
    return names;
}

extern "C" inline void remove_temporary_files() {
    for (const std::string& name : temporary_file_names()) std::remove(name.c_str());
}

// Opened for reading and writing ("w+b"), empty.
inline std::FILE* temporary_file() {
    static std::mt19937_64 names{std::random_device{}()};
    if (temporary_file_names().empty()) std::atexit(remove_temporary_files);
    std::string path = testing::TempDir() + "cogo-test-" + std::to_string(names()) + ".tmp";
    temporary_file_names().push_back(path);
    return std::fopen(path.c_str(), "w+b");
}

}  // namespace cogo::test
