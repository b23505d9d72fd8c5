// The sheet as an SVG picture that any browser shows: the plan with its lines, arcs and
// lightly filled lots, the point marks with their numbers, every visible text at its place,
// height and rotation, the two tables, a north arrow, a scale bar and the drawing's name.
// Texts stay text, in UTF-8, so that they can be selected and searched.
//
// Drawing coordinates are mapped onto a page of about 1,400 units across, with north up;
// every number written is a page coordinate, so the picture renders the same however large
// the drawing's own coordinates are.
#pragma once

#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "sheet/drawing_model.h"
#include "sheet/survey.h"
#include "sheet/tables.h"

namespace cogo::sheet {

class svg_plan : public drawing_sink, public table_sink {
  public:
    svg_plan(platform::output_file& out, const drawing_survey& survey, const sheet_frame& frame,
             std::string_view title, drawing_units units);

    void begin();
    void lot(const lot_item& lot) override;
    void line(const line_item& line) override;
    void arc(const arc_item& arc) override;
    void insert(const insert_item& insert) override;
    void text(const text_item& text) override;
    void point(const point_item& point) override;
    // The tables, the north arrow, the scale bar and the end of the picture.
    void finish();

    // False when a value was not a finite number: such a picture is not kept.
    bool sound() const { return sound_; }

  private:
    void table_text(const coord& at, std::string_view text, double height) override;
    void table_line(const coord& from, const coord& to) override;

    coord page(const coord& p) const;
    void number(double value);
    void point_attrs(const char* x, const char* y, const coord& page_point);
    void draw_text(const text_item& t, const char* css_class);
    void escaped(std::string_view utf8);
    void arc_path(const coord& center, double radius, double start, double end);
    void block_definitions();
    void north_arrow();
    void scale_bar();
    void pass_on(bool all = false);

    platform::output_file& out_;
    const drawing_survey& survey_;
    const sheet_frame& frame_;
    std::string title_;
    drawing_units units_;
    std::string svg_;
    bool sound_ = true;
    double k_ = 1.0;  // page units per drawing unit
    double width_ = 0.0;
    double height_ = 0.0;
};

// The length of a scale bar: the largest 1, 2 or 5 times a power of ten that is at most
// `longest`; 0 when `longest` is not a positive finite number.
double scale_bar_length(double longest);

}  // namespace cogo::sheet
