#include "common/survey_text.h"

#include "common/number_text.h"

namespace cogo {

void append_survey_coordinate(std::string& out, const survey_transform& to_survey,
                              const coord& drawing, bool north, int width, int decimals) {
    coord estimate;
    double bound;
    if (to_survey.estimate(drawing, estimate, bound) &&
        append_fixed_within(out, north ? estimate.y : estimate.x, bound, width, decimals))
        return;
    const coord exact = to_survey(drawing);
    append_fixed(out, north ? exact.y : exact.x, width, decimals);
}

}  // namespace cogo
