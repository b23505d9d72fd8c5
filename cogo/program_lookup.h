// Which of the module's programs a name on cogo's command line means, and where the
// program files are.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cogo::front {

// Whether `name` is one of `known`, exactly as written there: a path, another spelling or
// an empty name is none of them.
bool is_known_program(std::span<const std::string_view> known, std::string_view name);

// The programs' directory as seen from cogo's own directory in an installed tree
// ("../libexec/cogo").
std::string_view installed_program_directory();

// The directory of the program files, given the host path of cogo's own file: the
// installed programs' directory beside cogo's directory when there is one; otherwise, in a
// build tree, cogo's own directory. Only one of them is ever searched, so that an installed
// cogo never runs a file of another package that stands beside it (/usr/bin/install).
std::string program_directory(const std::string& own_file);

// The file name of the program `name` ("stakeout", or "stakeout.exe" on Windows).
std::string program_file_name(std::string_view name);

}  // namespace cogo::front
