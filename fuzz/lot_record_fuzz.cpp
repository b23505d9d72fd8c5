// Lot file records from any bytes: every record is described, the walk ends; lots of up to
// five corners go through a helper in batches, larger ones are described in place.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/lot_file.h"
#include "fuzz/memory_file.h"
#include "parcelrep/lot_report.h"
#include "parcelrep/report_lots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    std::FILE* file = memory_file(data + 3, size - 3);
    if (!file) return 0;
    cogo::base_info base;
    base.rotation = data[0] / 40.0;
    base.station_interval = data[0] % 2 ? 1000.0 : 100.0;
    // Precisions from the first bytes, far outside their ranges too.
    auto settings = cogo::parcelrep::make_settings(static_cast<std::int8_t>(data[0]),
                                                   static_cast<std::int8_t>(data[1]),
                                                   static_cast<std::int8_t>(data[2]), base);
    std::size_t bytes = 0;
    cogo::lot_file lots(file);
    cogo::parcelrep::report_pace pace;
    pace.helpers = 1;
    pace.corners_a_batch = 3;
    pace.most_corners_ahead = 5;
    cogo::parcelrep::report_lots(
        lots, settings, [&bytes](std::string_view text) { bytes += text.size(); }, pace);
    if (!lots.at_end()) __builtin_trap();  // the report ends at the end of the file
    std::fclose(file);
    return 0;
}
