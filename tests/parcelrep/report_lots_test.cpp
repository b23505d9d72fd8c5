#include "parcelrep/report_lots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/lot_file.h"
#include "tests/support/temporary_file.h"

namespace cogo::parcelrep {
namespace {

// A lot file of lots of 1 to 30 corners, a few curved sides, one lot of 200 corners in
// the middle, a record whose file ends before its first corner at the end.
std::string lot_file_text() {
    std::mt19937 random(7);
    std::string text;
    for (int lot = 0; lot < 60; ++lot) {
        const int corners = lot == 31 ? 200 : 1 + static_cast<int>(random() % 30);
        std::vector<vertex> ring;
        for (int i = 0; i < corners; ++i) {
            const double angle = 6.283185307179586 * i / corners;
            vertex v;
            v.at = {1000.0 + lot * 300 + 90 * std::cos(angle) + (random() % 100) / 50.0,
                    2000.0 + 90 * std::sin(angle) + (random() % 100) / 50.0};
            v.bulge = random() % 6 == 0 ? 0.15 : 0.0;
            ring.push_back(v);
        }
        append_lot_record(text, "Lot " + std::to_string(lot), 1234.5 + lot, 456.25, ring);
    }
    text += "LOT\nLot without corners\nArea 1\n";
    return text;
}

std::string report(const std::string& lots, const report_pace& pace) {
    std::FILE* f = test::temporary_file();
    std::fwrite(lots.data(), 1, lots.size(), f);
    std::rewind(f);
    lot_file file(f);
    report_settings settings;
    settings.angle_type = 3;
    settings.length_decimals = 2;
    settings.coord_decimals = 3;
    settings.base.station_interval = 100.0;
    std::string out;
    report_lots(
        file, settings, [&out](std::string_view framed) { out += framed; }, pace);
    std::fclose(f);
    return out;
}

// The report is the same whoever describes the lots: this thread alone, or helpers with
// batches of every size, the lot of 200 corners described in place between them.
TEST(ReportLots, HelpersChangeNothingOfTheReport) {
    const std::string lots = lot_file_text();
    const std::string alone = report(lots, {});
    ASSERT_NE(alone.find("Lot Description for: Lot 59"), std::string::npos);
    EXPECT_NE(alone.find("Lot Description for: Lot 31"), std::string::npos);
    EXPECT_NE(alone.find("Radial In"), std::string::npos);
    // Three blank lines after every record, the one without corners too.
    EXPECT_EQ(alone.substr(alone.size() - 6), "\n \n \n ");
    const report_pace paces[] = {{1, 1, 1}, {3, 7, 40}, {4, 4096, 4096}, {2, 50, 199}};
    for (const report_pace& pace : paces)
        EXPECT_EQ(report(lots, pace), alone)
            << pace.helpers << " helpers, " << pace.corners_a_batch << " corners a batch, "
            << pace.most_corners_ahead << " at most ahead";
}

}  // namespace
}  // namespace cogo::parcelrep
