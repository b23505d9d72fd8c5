#include "common/survey_text.h"

#include "common/fixed_decimal.h"
#include "common/number_text.h"

namespace cogo {

char* write_survey_coordinate(char* out, const survey_transform& to_survey, const coord& drawing,
                              bool north, int width, int decimals) {
    coord estimate;
    double bound;
    if (to_survey.estimate(drawing, estimate, bound)) {
        if (char* end =
                write_fixed_within(out, north ? estimate.y : estimate.x, bound, width, decimals))
            return end;
    }
    const coord exact = to_survey(drawing);
    return write_fixed(out, north ? exact.y : exact.x, width, decimals);
}

void append_survey_coordinate(std::string& out, const survey_transform& to_survey,
                              const coord& drawing, bool north, int width, int decimals) {
    char text[kFixedDecimalMax];
    const char* end = write_survey_coordinate(text, to_survey, drawing, north, 0, decimals);
    append_field(out, std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

}  // namespace cogo
