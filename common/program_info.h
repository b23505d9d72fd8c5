// What a program says of itself: its usage (--help) and its version (--version). Every
// program, old or new, answers both when that is its only argument and then ends with exit
// code 0, touching no file; any other command line is left to the program.
#pragma once

#include <string_view>

namespace cogo {

// The version of the module, the same for every program.
std::string_view module_version();

// With "--help" or "--version" as the only argument: prints `help`, or the program's name
// and the module's version ("stakeout (cogo) 1.0.0"; the front command: "cogo 1.0.0"), on
// standard output and exits 0. Otherwise returns.
void answer_help_or_version(int argc, char** argv, std::string_view name, std::string_view help);

}  // namespace cogo
