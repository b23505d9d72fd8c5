// Labels for the lines and arcs of the label list: bearing or azimuth and length texts
// beside a line, radius and arc-length texts set character by character along an arc, or
// the numbered tag blocks LIN_NUM and CRV_NUM that carry the whole line or curve data.
//
// The entities of one record are built in memory and handed out whole, so a record is
// either complete in the DXF file or not there at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/base_info.h"
#include "common/dxf_writer.h"
#include "common/geometry.h"

namespace cogo::segnote {

// What the command line gives: segnote <scale> <txtsz> <layer> <textstle>.
struct label_arguments {
    double scale = 0.0;
    double txtsz = 0.0;
    std::string layer;
    std::string textstle;
};

class label_writer {
  public:
    label_writer(const label_arguments& arguments, const label_settings& settings);

    // Width estimates and the length text shared by the line and curve labels.
    double char_width(char c) const;
    double text_width(std::string_view text) const;
    double arc_text_width(std::string_view text) const;
    std::string length_text(double length) const;

    // The entities of one line record ("L x1 y1 x2 y2") or curve record
    // ("C cx cy r a1 a2"), appended to `out`. A record whose entities would hold a number
    // that is not finite is left out whole and consumes no tag number; the return value
    // tells whether anything was kept.
    bool label_line(std::string_view record, dxf_entities& out);
    bool label_curve(std::string_view record, dxf_entities& out);
    // Whether the record's label is a tag block, which takes the next tag number when its
    // entities are sound: the choice label_line or label_curve makes, without the entities.
    bool takes_line_tag(std::string_view record) const;
    bool takes_curve_tag(std::string_view record) const;

    const label_settings& settings() const { return settings_; }
    int next_line_tag() const { return next_line_tag_; }
    int next_curve_tag() const { return next_curve_tag_; }
    // The tag numbers the next tag blocks take (a helper's writer is told them record by
    // record: they depend on the records before it).
    void set_next_tags(int line_tag, int curve_tag) {
        next_line_tag_ = line_tag;
        next_curve_tag_ = curve_tag;
    }
    double label_gap() const { return label_gap_; }
    double text_offset() const { return text_offset_; }

    // The group writers of the entities.
    void write_text_entity(dxf_entities& out, const coord& align, const coord& first,
                           std::string_view text, double rotation, int justification) const;
    void write_arrow_block(dxf_entities& out, const coord& at, double rotation,
                           std::string_view block) const;
    void write_line_tag_block(dxf_entities& out, const coord& anchor, std::string_view dir_text,
                              std::string_view len_text, std::string_view tag_text,
                              double rot) const;
    void write_curve_tag_block(dxf_entities& out, const coord& anchor, std::string_view tag_text,
                               std::string_view radius_text, std::string_view arc_text,
                               std::string_view tangent_text, std::string_view chord_text,
                               std::string_view chord_dir_text, std::string_view delta_text) const;

  private:
    // A record's numbers, texts and the choice of a tag block, from which its entities are
    // drawn.
    struct line_plan {
        coord p1, p2;
        double az = 0, dist = 0;
        std::string dir_text, len_text;
        double w_dir = 0, w_len = 0;
        bool tag = false;
    };
    struct curve_plan {
        coord centre;
        double r = 0, a1 = 0, a2 = 0, delta = 0, arc_len = 0;
        std::string outer, inner;  // the texts along the arc
        bool tag = true;
    };
    line_plan plan_line(std::string_view record) const;
    curve_plan plan_curve(std::string_view record) const;

    // The pieces the blocks share: the INSERT with its scale and rotation (none writes
    // the literal 0.0; a tag's attributes follow it), an attribute up to its value, the
    // style groups, the centring on an anchor, and the closing SEQEND.
    void write_insert(dxf_entities& out, std::string_view block, bool attributes_follow,
                      const coord& at, std::optional<double> rotation_degrees) const;
    void write_rotation(dxf_entities& out, std::optional<double> degrees) const;
    void write_attribute_start(dxf_entities& out, std::string_view code_line, const coord& at,
                               const dxf_entities& height_group, std::string_view value) const;
    // The groups a TEXT and an ATTRIB share, from the layer to the value.
    void write_layer_to_value(dxf_entities& out, const coord& at, const dxf_entities& height_group,
                              std::string_view value) const;
    void write_style_groups(dxf_entities& out) const;
    void write_centring_groups(dxf_entities& out, const coord& at) const;
    void write_sequence_end(dxf_entities& out) const;

    void set_along_arc(dxf_entities& out, const coord& centre, double radius, double mid_angle,
                       const std::string& outer, const std::string& inner) const;
    void place_text(dxf_entities& out, const coord& anchor, double side, double back, double down,
                    std::string_view text, double width, double rot) const;

    label_arguments args_;
    label_settings settings_;
    double label_gap_;
    double text_offset_;
    int next_line_tag_;
    int next_curve_tag_;
    // The groups of the run's constants, formatted once: the text height (" 40"), the
    // height of the invisible attributes, the INSERT's scale (" 41" and " 42", then " 43")
    // and the style groups (" 41" width factor, " 51" obliquing angle, "  7" style).
    dxf_entities height_group_;
    dxf_entities hidden_height_group_;
    dxf_entities scale_xy_groups_;
    dxf_entities scale_z_group_;
    dxf_entities style_groups_;
};

// The fields of a record after its kind: the numbers of the blank-separated words, each
// read from its leading decimal text (0 when missing or not a number).
void record_fields(std::string_view record, double* fields, int count);

}  // namespace cogo::segnote
