// The stake-out session: start-up, the option loop with its menus and point prompts, the
// stake lists and their lookup in the points file, and the four reports (radial, within a
// distance, curve staking, consecutive).
#pragma once

namespace cogo::stake {

// The program: returns only through the end of the run (exit code 1) or the abort.
[[noreturn]] void run_stakeout(int argc, char** argv);

}  // namespace cogo::stake
