// The local date and time for report headings. COGO_NOW fixes it when it is a whole number
// of seconds since 1970 within the years 1970 to 9999; any other value is ignored.
#pragma once

#include <ctime>

namespace cogo::platform {

std::tm local_now();

}  // namespace cogo::platform
