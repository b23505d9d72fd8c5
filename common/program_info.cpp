#include "common/program_info.h"

#include <cstdlib>
#include <string>

#include "platform/console_output.h"

namespace cogo {

std::string_view module_version() { return COGO_VERSION; }

void answer_help_or_version(int argc, char** argv, std::string_view name, std::string_view help) {
    if (argc != 2) return;
    std::string_view word = argv[1];
    if (word == "--help") {
        platform::console_write(help);
    } else if (word == "--version") {
        // "stakeout (cogo) 1.0.0", and the module's own command only "cogo 1.0.0".
        std::string package = name == "cogo" ? "" : " (cogo)";
        platform::console_write(std::string(name) + package + " " + std::string(module_version()) +
                                "\n");
    } else {
        return;
    }
    platform::console_flush();
    std::exit(0);
}

}  // namespace cogo
