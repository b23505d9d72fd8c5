// base.inf, the drawing's settings, opened by its bare name in the current directory.
// Two layouts: the transformation (stakeout, coordlist, parcelrep) and segnote's label
// settings. A missing line or field reads as 0 or as an empty text.
#pragma once

#include <cstdint>
#include <string>

#include "common/geometry.h"

namespace cogo {

inline constexpr const char* kBaseInfoFile = "base.inf";

// What stakeout and coordlist show in the window (waiting for a key) and parcelrep prints.
inline constexpr const char* kTransformationMissing =
    "The Drawing transformation file, <base.inf> is missing.";
// What segnote prints.
inline constexpr const char* kLabelSettingsMissing =
    "The base information file <base.inf>, is missing.\n";

struct base_info {
    coord drawing_base;
    coord survey_base;
    double rotation = 0.0;
    std::int16_t dual_units = 0;
    double secondary_factor = 0.0;
    double station_interval = 0.0;
    std::int16_t secondary_decimals = 0;
    std::string unit_suffix;
    std::string secondary_suffix;
};

struct label_settings {
    double north_rotation = 0.0;
    std::int16_t length_decimals = 0;
    std::int16_t angle_precision = 0;
    std::int16_t arrow_flag = 0;
    double text_width_factor = 0.0;
    double text_oblique_angle = 0.0;
    double label_offset = 0.0;
    double offset_scale = 0.0;
    double secondary_factor = 0.0;
    std::int16_t secondary_decimals = 0;
    std::int16_t dual_units = 0;
    std::string unit_suffix;
    std::string secondary_suffix;
    std::int16_t line_label_mode = 0;
    std::string line_tag_prefix;
    std::int16_t next_line_tag = 0;
    std::int16_t line_label_layout = 0;
    std::string line_direction_style;
    std::int16_t curve_label_mode = 0;
    std::string curve_tag_prefix;
    std::int16_t next_curve_tag = 0;
    std::int16_t curve_label_layout = 0;
    std::string curve_direction_style;
};

// Reads base.inf into `info`; false (and `info` untouched) when it cannot be opened.
// The caller shows its own message for that case (the constants above).
bool read_base_info(base_info& info);
bool read_base_info(label_settings& settings);

// The layouts parsed from lines already read (line i of the file is lines[i]).
base_info parse_transformation(const std::string* lines, std::size_t count);
label_settings parse_label_settings(const std::string* lines, std::size_t count);

}  // namespace cogo
