// cogo: the module's one command on the PATH.
//
//   cogo <program> [<argument>...]   runs the program in the place of cogo (exec): its
//                                    output, exit code and status file are its own
//   cogo --list | --help | --version
//
// Messages go to standard error. Exit codes of its own: 1 no such program, 2 a wrong
// command line, 127 the program file missing or not started.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cogo/program_lookup.h"
#include "common/program_info.h"
#include "help_text.h"
#include "platform/console_output.h"
#include "platform/process_image.h"
#include "programs.h"

namespace {

constexpr int kNoSuchProgram = 1;
constexpr int kWrongCommandLine = 2;
constexpr int kNotStarted = 127;

void tell(std::string_view text) {
    std::string line = cogo::platform::error_visible("cogo: " + std::string(text)) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void write_error(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// The usage lines: the help text's first paragraph.
std::string_view usage() { return help_text.substr(0, help_text.find("\n\n") + 1); }

int wrong_command_line(std::string_view why) {
    tell(why);
    write_error(usage());
    return kWrongCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
    cogo::answer_help_or_version(argc, argv, "cogo", help_text);
    if (argc < 2) return wrong_command_line("which program?");
    const std::string_view word = argv[1];
    if (word == "--list" && argc == 2) {
        cogo::platform::console_write(kProgramList);
        cogo::platform::console_flush();
        return 0;
    }
    if (word == "--list" || word == "--help" || word == "--version")
        return wrong_command_line(std::string(word) + " takes no arguments");
    if (word.starts_with('-')) return wrong_command_line("unknown option " + std::string(word));
    if (!cogo::front::is_known_program(kProgramNames, word)) {
        tell("there is no program " + std::string(word) + "; the programs are:");
        write_error(kProgramList);
        return kNoSuchProgram;
    }

    const std::string own_file = cogo::platform::own_program_file();
    if (own_file.empty()) {
        tell("cannot tell where cogo itself is installed, so " + std::string(word) +
             " cannot be found");
        return kNotStarted;
    }
    const std::string path =
        cogo::front::program_directory(own_file) + "/" + cogo::front::program_file_name(word);
    if (!cogo::platform::is_runnable_file(path)) {
        tell(std::string(word) + " is not installed: " + path + " is no program file");
        return kNotStarted;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    args[0] = path;
    tell("cannot run " + path + ": " + cogo::platform::replace_process(path, args));
    return kNotStarted;
}
