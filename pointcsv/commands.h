// The two commands of pointcsv; each returns the exit code, 0 when done.
#pragma once

#include "pointcsv/command_line.h"

namespace cogo::pointcsv {

int run_import(const command& c);
int run_export(const command& c);

}  // namespace cogo::pointcsv
