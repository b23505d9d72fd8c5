#include "segnote/labels.h"

#include <cmath>
#include <string>

#include "common/angle_text.h"
#include "common/elementary.h"
#include "common/number_text.h"
#include "machine/numbers.h"

namespace cogo::segnote {
namespace {

constexpr double kHalfPi = kPi / 2;
constexpr double kThreeHalfPi = 3 * kPi / 2;

// An angle less one full turn when it is a full turn or more.
double fold_at_or_above(double a) { return a >= kTwoPi ? a - kTwoPi : a; }
// An angle less one full turn when it is more than a full turn.
double fold_above(double a) { return a > kTwoPi ? a - kTwoPi : a; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The characters that the width estimates along an arc take as narrow.
bool is_narrow(char c) { return c == '1' || c == '.' || c == ',' || c == '\''; }

}  // namespace

void record_fields(std::string_view record, double* fields, int count) {
    std::size_t pos = 0;
    auto next_word = [&]() {
        while (pos < record.size() && is_blank(record[pos])) ++pos;
        std::size_t start = pos;
        while (pos < record.size() && !is_blank(record[pos])) ++pos;
        return record.substr(start, pos - start);
    };
    next_word();  // the kind
    for (int i = 0; i < count; ++i) fields[i] = machine::leading_double(next_word());
}

label_writer::label_writer(const label_arguments& arguments, const label_settings& settings)
    : args_(arguments),
      settings_(settings),
      label_gap_(settings.label_offset * settings.offset_scale),
      text_offset_(label_gap_ + arguments.txtsz / 2),
      next_line_tag_(settings.next_line_tag),
      next_curve_tag_(settings.next_curve_tag) {
    height_group_.group(" 40", args_.txtsz);
    hidden_height_group_.group(" 40", args_.scale * 2e-05);
    scale_xy_groups_.group(" 41", args_.scale);
    scale_xy_groups_.group(" 42", args_.scale);
    scale_z_group_.group(" 43", args_.scale);
    style_groups_.group(" 41", settings_.text_width_factor);
    style_groups_.group(" 51", settings_.text_oblique_angle);
    style_groups_.literal("  7\n");
    style_groups_.line(args_.textstle);
}

double label_writer::char_width(char c) const {
    double factor;
    switch (c) {
        case '1':
            factor = 0.238094;
            break;
        case '4':
            factor = 0.714284;
            break;
        case '6':
        case '9':
        case 'E':
            factor = 0.619046;
            break;
        case '%':
            factor = 0.190476;
            break;
        case '\'':
        case '.':
            factor = 0.095238;
            break;
        case 'm':
            factor = 1.047618;
            break;
        case '"':
            factor = 0.380952;
            break;
        case 'L':
            factor = 0.571428;
            break;
        case '=':
            factor = 0.857142;
            break;
        case '[':
        case ']':
            factor = 0.333332;
            break;
        default:
            factor = 0.666666;
    }
    return factor * args_.txtsz;
}

double label_writer::text_width(std::string_view text) const {
    double sum = 0.0;
    int count = 0;
    for (std::size_t p = 0; p < text.size(); ++p) {
        sum += char_width(text[p]);
        ++count;
        // "%%d" and the other control codes count as one narrow character.
        if (text[p] == '%') p += 2;
    }
    return ((count - 1) * args_.txtsz * 0.28571429 + sum) * settings_.text_width_factor;
}

double label_writer::arc_text_width(std::string_view text) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool narrow = is_narrow(text[i]) || (i > 0 && is_narrow(text[i - 1]));
        sum += narrow ? 0.7 : 1.0;
    }
    return args_.txtsz * (sum - 0.3);
}

std::string label_writer::length_text(double length) const {
    std::string text = fixed_text(length, settings_.length_decimals);
    text += settings_.unit_suffix;
    if (settings_.dual_units == 1) {
        text += " [";
        text += fixed_text(length * settings_.secondary_factor, settings_.secondary_decimals);
        text += settings_.secondary_suffix;
        text += "]";
    }
    return text;
}

void label_writer::write_text_entity(dxf_entities& out, const coord& align, const coord& first,
                                     std::string_view text, double rotation,
                                     int justification) const {
    out.literal("  0\nTEXT\n  8\n");
    write_layer_to_value(out, first, height_group_, text);
    out.group(" 50", degrees_by_factor(rotation));
    out.append(style_groups_);
    out.literal(" 72\n");
    out.flag(justification);
    out.group(" 11", align.x);
    out.group(" 21", align.y);
}

void label_writer::write_arrow_block(dxf_entities& out, const coord& at, double rotation,
                                     std::string_view block) const {
    write_insert(out, block, false, at, degrees_by_ratio(rotation));
}

void label_writer::write_line_tag_block(dxf_entities& out, const coord& anchor,
                                        std::string_view dir_text, std::string_view len_text,
                                        std::string_view tag_text, double rot) const {
    double a_brg = fold_at_or_above(rot + 0.168);
    double a_len = fold_at_or_above(rot + 0.1611);
    double a_back = fold_at_or_above(rot + kPi);
    coord first = polar(anchor, a_back, text_width(tag_text) / 2);
    coord p_brg = polar(anchor, a_brg, args_.scale * 0.00461945);
    coord p_len = polar(anchor, a_len, args_.scale * 0.00461421);
    double rot_deg = degrees_by_factor(rot);

    write_insert(out, "LIN_NUM", true, anchor, rot_deg);
    // The visible tag number, centred on the anchor.
    write_attribute_start(out, "  0", first, height_group_, tag_text);
    out.literal("  2\nLINNUM\n  70\n     0\n");
    out.group(" 50", rot_deg);
    write_style_groups(out);
    write_centring_groups(out, anchor);
    // The direction and the length, invisible, for the line table: no width factor or
    // obliquing angle. The second one's group-code line is written "0", as the layout has it.
    write_attribute_start(out, "  0", p_brg, hidden_height_group_, dir_text);
    out.literal("  2\nLINBRG\n 70\n     1\n");
    out.group(" 50", rot_deg);
    out.literal("  7\n");
    out.line(args_.textstle);
    write_attribute_start(out, "0", p_len, hidden_height_group_, len_text);
    out.literal("  2\nLINLEN\n 70\n     1\n");
    out.group(" 50", rot_deg);
    out.literal("  7\n");
    out.line(args_.textstle);
    write_sequence_end(out);
}

void label_writer::write_insert(dxf_entities& out, std::string_view block, bool attributes_follow,
                                const coord& at, std::optional<double> rotation_degrees) const {
    out.literal("  0\nINSERT\n  8\n");
    out.line(args_.layer);
    if (attributes_follow) out.literal("66\n     1\n");
    out.literal("  2\n");
    out.line(block);
    out.group(" 10", at.x);
    out.group(" 20", at.y);
    out.append(scale_xy_groups_);
    write_rotation(out, rotation_degrees);
    out.append(scale_z_group_);
}

void label_writer::write_rotation(dxf_entities& out, std::optional<double> degrees) const {
    if (degrees)
        out.group(" 50", *degrees);
    else
        out.literal(" 50\n0.0\n");  // the curve tag reads horizontally, written so
}

void label_writer::write_attribute_start(dxf_entities& out, std::string_view code_line,
                                         const coord& at, const dxf_entities& height_group,
                                         std::string_view value) const {
    out.line(code_line);
    out.literal("ATTRIB\n  8\n");
    write_layer_to_value(out, at, height_group, value);
}

void label_writer::write_layer_to_value(dxf_entities& out, const coord& at,
                                        const dxf_entities& height_group,
                                        std::string_view value) const {
    out.line(args_.layer);
    out.group(" 10", at.x);
    out.group(" 20", at.y);
    out.append(height_group);
    out.literal("  1\n");
    out.line(value);
}

void label_writer::write_style_groups(dxf_entities& out) const { out.append(style_groups_); }

void label_writer::write_centring_groups(dxf_entities& out, const coord& at) const {
    out.literal(" 72\n     1\n");
    out.group(" 11", at.x);
    out.group(" 21", at.y);
}

void label_writer::write_sequence_end(dxf_entities& out) const {
    out.literal("  0\nSEQEND\n  8\n");
    out.line(args_.layer);
}

void label_writer::place_text(dxf_entities& out, const coord& anchor, double side, double back,
                              double down, std::string_view text, double width, double rot) const {
    coord middle = polar(anchor, side, text_offset_);
    coord first = polar(polar(middle, back, width / 2), down, args_.txtsz / 2);
    write_text_entity(out, middle, first, text, rot, 4);
}

label_writer::line_plan label_writer::plan_line(std::string_view record) const {
    line_plan plan;
    double f[4];
    record_fields(record, f, 4);
    plan.p1 = {f[0], f[1]};
    plan.p2 = {f[2], f[3]};
    const coord& p1 = plan.p1;
    const coord& p2 = plan.p2;
    plan.az = inverse_azimuth(p1, p2);
    plan.dist = inverse_distance(p1, p2);
    plan.dir_text =
        (!settings_.line_direction_style.empty() && settings_.line_direction_style[0] == 'B')
            ? bearing_text(p1, p2, settings_.north_rotation, settings_.angle_precision,
                           angle_form::drawing_text)
            : azimuth_text(p1, p2, settings_.north_rotation, settings_.angle_precision,
                           angle_form::drawing_text);
    plan.len_text = length_text(plan.dist);
    plan.w_dir = text_width(plan.dir_text);
    plan.w_len = text_width(plan.len_text);
    const double w_dir = plan.w_dir;
    const double w_len = plan.w_len;

    if (settings_.line_label_mode == 2) {
        double needed;
        switch (settings_.line_label_layout) {
            case 0:
            case 1:
                needed = w_dir > w_len ? w_dir : w_len;
                break;
            case 2:
            case 3:
                needed = w_dir + w_len;
                break;
            case 4:
            case 5:
                needed = w_dir;
                break;
            default:
                needed = w_len;
        }
        plan.tag = needed > plan.dist;
    } else {
        plan.tag = settings_.line_label_mode == 3;
    }
    return plan;
}

bool label_writer::takes_line_tag(std::string_view record) const { return plan_line(record).tag; }

bool label_writer::label_line(std::string_view record, dxf_entities& out) {
    const line_plan plan = plan_line(record);
    const coord& p1 = plan.p1;
    const coord& p2 = plan.p2;
    const double az = plan.az;
    const double dist = plan.dist;
    const std::string& dir_text = plan.dir_text;
    const std::string& len_text = plan.len_text;
    const double w_dir = plan.w_dir;
    const double w_len = plan.w_len;
    coord mid = polar(p1, az, dist / 2);

    // Texts read upright: a line pointing into the left half-plane gets them turned.
    double rot = (az <= kHalfPi || az >= kThreeHalfPi) ? az : fold_above(az + kPi);
    bool reversed = std::fabs(rot - az) > 0.01;

    const int layout = settings_.line_label_layout;
    const bool tag = plan.tag;

    double up = fold_at_or_above(rot + kHalfPi);
    double down = fold_at_or_above(rot + kThreeHalfPi);
    double back = fold_at_or_above(rot + kPi);

    if (tag) {
        coord anchor = polar(mid, up, text_offset_);
        std::string tag_text = settings_.line_tag_prefix + std::to_string(next_line_tag_);
        write_line_tag_block(out, anchor, dir_text, len_text, tag_text, rot);
        if (!out.sound()) return false;
        ++next_line_tag_;
        return true;
    }

    const char* arrow = reversed ? "arrow6" : "arrow5";
    coord t1 = mid;
    coord t2 = mid;
    if (layout == 2 || layout == 3) {
        if (reversed) {
            double back_az = inverse_azimuth(p2, p1);
            t1 = polar(p2, back_az, dist / 3);
            t2 = polar(t1, back_az, dist / 3);
        } else {
            t1 = polar(p1, az, dist / 3);
            t2 = polar(t1, az, dist / 3);
        }
    }

    // Where each text goes: anchor and side; a null side means the layout has no such text.
    const coord* dir_at = nullptr;
    const coord* len_at = nullptr;
    double dir_side = up;
    double len_side = down;
    switch (layout) {
        case 0:
            dir_at = len_at = &mid;
            break;
        case 1:
            dir_at = len_at = &mid;
            dir_side = down;
            len_side = up;
            break;
        case 2:
            dir_at = &t1;
            len_at = &t2;
            len_side = up;
            break;
        case 3:
            dir_at = &t1;
            len_at = &t2;
            dir_side = down;
            break;
        case 4:
            dir_at = &mid;
            break;
        case 5:
            dir_at = &mid;
            dir_side = down;
            break;
        case 6:
            len_at = &mid;
            len_side = up;
            break;
        case 7:
            len_at = &mid;
            break;
        default:
            break;  // no texts for a layout the settings do not know
    }
    if (dir_at) {
        place_text(out, *dir_at, dir_side, back, down, dir_text, w_dir, rot);
        if (settings_.arrow_flag == 1)
            write_arrow_block(out, polar(*dir_at, dir_side, text_offset_), rot, arrow);
    }
    if (len_at) place_text(out, *len_at, len_side, back, down, len_text, w_len, rot);
    return out.sound();
}

void label_writer::set_along_arc(dxf_entities& out, const coord& centre, double radius,
                                 double mid_angle, const std::string& outer,
                                 const std::string& inner) const {
    const double txtsz = args_.txtsz;
    double rw = radius + label_gap_;
    bool lower = false;
    for (int pass = 0; pass < 2; ++pass) {
        const std::string& text = pass == 0 ? outer : inner;
        std::size_t n = text.size();
        if (n == 0) continue;
        if (pass == 1) rw = lower ? rw - 2 * (label_gap_ + txtsz) : rw - (2 * label_gap_ + txtsz);

        bool clockwise = mid_angle >= 0 && mid_angle <= kPi;
        double width_rw = rw;
        double h = arc_text_width(text) / rw / 2;
        double s;
        if (clockwise) {
            s = mid_angle + h;
            lower = false;
        } else {
            s = mid_angle - h;
            rw = rw + txtsz;
            lower = true;
        }
        // No text can run along a circle of radius 0: the characters would all sit on the
        // centre, with no direction to follow. Such a pass writes nothing; the working radius
        // moves on as it would have, so the other text keeps its place.
        if (width_rw == 0 || rw == 0) continue;
        if (s < 0)
            s += kTwoPi;
        else if (s > kTwoPi)
            s -= kTwoPi;
        coord p = polar(centre, s, rw);
        double g = s;
        for (std::size_t k = 0; k < n; ++k) {
            char c = text[k];
            double rk = fold_above(clockwise ? g + kThreeHalfPi : g + kHalfPi);
            double hw = is_narrow(c) ? 0.7 * txtsz / 2 : txtsz / 2;
            coord q = polar(p, fold_above(rk + kPi), hw);
            write_text_entity(out, p, q, std::string_view(&text[k], 1), rk, 1);
            double f = (is_narrow(c) || (k + 1 < n && is_narrow(text[k + 1]))) ? 0.7 : 1.0;
            g = clockwise ? g - f * txtsz / rw : g + f * txtsz / rw;
            p = polar(centre, g, rw);
        }
    }
}

label_writer::curve_plan label_writer::plan_curve(std::string_view record) const {
    curve_plan plan;
    double f[5];
    record_fields(record, f, 5);
    plan.centre = {f[0], f[1]};
    plan.r = f[2];
    plan.a1 = f[3];
    plan.a2 = f[4];
    const double a1 = plan.a1, a2 = plan.a2;
    plan.delta = a2 > a1 ? a2 - a1 : a2 - a1 + kTwoPi;
    plan.arc_len = plan.delta * plan.r;

    int mode = settings_.curve_label_mode;
    plan.tag = true;
    std::string& outer = plan.outer;
    std::string& inner = plan.inner;
    if (mode == 1 || mode == 2) {
        std::string r_text = "R=" + length_text(plan.r);
        std::string l_text = "L=" + length_text(plan.arc_len);
        switch (settings_.curve_label_layout) {
            case 0:
                outer = r_text;
                inner = l_text;
                break;
            case 1:
                outer = l_text;
                inner = r_text;
                break;
            case 2:
                outer = r_text + "   " + l_text;
                break;
            case 3:
                inner = r_text + "   " + l_text;
                break;
            case 4:
                outer = l_text;
                break;
            case 5:
                inner = l_text;
                break;
            default:
                break;  // no texts for a layout the settings do not know
        }
        const std::string& longer = outer.size() > inner.size() ? outer : inner;
        double w = arc_text_width(longer);
        plan.tag = mode == 2 && w >= plan.arc_len;
    }
    return plan;
}

bool label_writer::takes_curve_tag(std::string_view record) const { return plan_curve(record).tag; }

bool label_writer::label_curve(std::string_view record, dxf_entities& out) {
    const curve_plan plan = plan_curve(record);
    const coord& centre = plan.centre;
    const double r = plan.r, a1 = plan.a1, a2 = plan.a2, delta = plan.delta;
    const double arc_len = plan.arc_len;
    const std::string& outer = plan.outer;
    const std::string& inner = plan.inner;
    const bool tag = plan.tag;

    if (!tag) {
        double mid_angle = fold_above(a1 + delta / 2);
        set_along_arc(out, centre, r, mid_angle, outer, inner);
        return out.sound();
    }

    double tangent = r * elementary::tan(delta / 2);
    double chord = 2 * r * elementary::sin(delta / 2);
    coord pa = polar(centre, a1, r);
    coord pb = polar(centre, a2, r);
    std::string chord_dir =
        (!settings_.curve_direction_style.empty() && settings_.curve_direction_style[0] == 'B')
            ? bearing_text(pa, pb, settings_.north_rotation, settings_.angle_precision,
                           angle_form::drawing_text)
            : azimuth_text(pa, pb, settings_.north_rotation, settings_.angle_precision,
                           angle_form::drawing_text);
    std::string tag_text = settings_.curve_tag_prefix + std::to_string(next_curve_tag_);
    double w_tag = text_width(tag_text);
    coord anchor = polar(centre, a1 + delta / 2, r - w_tag - text_offset_);
    std::string delta_text =
        angle_text(degrees_by_ratio(delta), settings_.angle_precision, angle_form::drawing_text);
    write_curve_tag_block(out, anchor, tag_text, length_text(r), length_text(arc_len),
                          length_text(tangent), length_text(chord), chord_dir, delta_text);
    if (!out.sound()) return false;
    ++next_curve_tag_;
    return true;
}

void label_writer::write_curve_tag_block(dxf_entities& out, const coord& anchor,
                                         std::string_view tag_text, std::string_view radius_text,
                                         std::string_view arc_text, std::string_view tangent_text,
                                         std::string_view chord_text,
                                         std::string_view chord_dir_text,
                                         std::string_view delta_text) const {
    coord first = polar(anchor, kPi, text_width(tag_text) / 2);

    write_insert(out, "CRV_NUM", true, anchor, std::nullopt);
    // Every attribute carries the style groups and a rotation of 0.
    auto invisible = [&](std::string_view tag_literal, std::string_view value) {
        write_attribute_start(out, "  0", anchor, hidden_height_group_, value);
        out.literal(tag_literal);
        write_rotation(out, std::nullopt);
        write_style_groups(out);
    };
    invisible("  2\nCRVDLT\n  70\n     1\n", delta_text);
    invisible("  2\nCRVRAD\n  70\n     1\n", radius_text);
    invisible("  2\nCRVTAN\n  70\n     1\n", tangent_text);
    invisible("  2\nCRVLEN\n  70\n     1\n", arc_text);
    invisible("  2\nCRVCHD\n  70\n     1\n", chord_text);
    invisible("  2\nCRVBRG\n  70\n     1\n", chord_dir_text);
    // The visible tag number, centred on the anchor.
    write_attribute_start(out, "  0", first, height_group_, tag_text);
    out.literal("  2\nCRVNUM\n  70\n     0\n");
    write_rotation(out, std::nullopt);
    write_style_groups(out);
    write_centring_groups(out, anchor);
    invisible("  2\nCRVLOT\n  70\n     1\n", "none");
    write_sequence_end(out);
}

}  // namespace cogo::segnote
