// The local date and time for report headings; COGO_NOW (seconds since 1970) fixes it.
#pragma once

#include <ctime>

namespace cogo::platform {

std::tm local_now();

}  // namespace cogo::platform
