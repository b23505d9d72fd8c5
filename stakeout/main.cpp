#include "stakeout/session.h"

int main(int argc, char** argv) { cogo::stake::run_stakeout(argc, argv); }
