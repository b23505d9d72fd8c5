// Where the lines of a lot report go. The report builds each line's text and hands it
// over here; the program's router sends it to the console (with its paging), the report
// file and the printer, and the tests collect it.
#pragma once

#include <string>

namespace cogo::parcelrep {

class report_sink {
  public:
    virtual ~report_sink() = default;
    // One report line, without any line break.
    virtual void line(const std::string& text) = 0;
};

}  // namespace cogo::parcelrep
