// A reader of the drawing that keeps every item it is handed, for the tests to look at.
#pragma once

#include <vector>

#include "sheet/drawing_model.h"

namespace cogo::sheet::test {

struct recording_sink : drawing_sink {
    std::vector<lot_item> lots;
    std::vector<line_item> lines;
    std::vector<arc_item> arcs;
    std::vector<insert_item> inserts;
    std::vector<text_item> texts;
    std::vector<point_item> points;
    void lot(const lot_item& x) override { lots.push_back(x); }
    void line(const line_item& x) override { lines.push_back(x); }
    void arc(const arc_item& x) override { arcs.push_back(x); }
    void insert(const insert_item& x) override { inserts.push_back(x); }
    void text(const text_item& x) override { texts.push_back(x); }
    void point(const point_item& x) override { points.push_back(x); }
};

}  // namespace cogo::sheet::test
