#include <string>

#include "common/number_text.h"
#include "coordlist/coordlist.h"

namespace cogo::coordlist {

std::string_view kind_label(std::string_view code) {
    if (code.substr(0, 2) == "70") return " TRAV ";
    if (code.substr(0, 5) == "POINT") return " CPNT ";
    return "  SS  ";
}

bool type_lists(int type, std::string_view label) {
    bool trav = label == " TRAV ";
    bool cpnt = label == " CPNT ";
    bool ss = !trav && !cpnt;
    switch (type) {
        case 1:
            return ss;
        case 2:
            return trav;
        case 3:
            return cpnt;
        case 4:
            return ss || trav;
        case 5:
            return ss || cpnt;
        case 6:
            return trav || cpnt;
        case 8:
            return true;
        default:
            return false;
    }
}

std::string_view heading_title(int type) {
    switch (type) {
        case 1:
            return "             LISTING OF CURRENTLY SET SIDESHOT POINTS";
        case 2:
            return "             LISTING OF CURRENTLY SET TRAVERSE POINTS";
        case 3:
            return "            LISTING OF CURRENTLY SET COORDINATE POINTS";
        case 4:
            return "       LISTING OF CURRENTLY SET SIDESHOT AND TRAVERSE POINTS";
        case 5:
            return "     LISTING OF CURRENTLY SET SIDESHOT AND COORDINATE POINTS";
        case 6:
            return "     LISTING OF CURRENTLY SET TRAVERSE AND COORDINATE POINTS";
        case 7:
            return "   LISTING OF CURRENTLY SET SIDESHOT, TRAVERSE, AND COORDINATE POINTS";
        case 8:
            return "       LISTING OF CURRENTLY SET POINTS WITHIN SELECTED AREA";
        default:
            return "";
    }
}

// The lines are those of the formats "     %%10s      N %%16.%dlf    %%12s   %%20s" and
// "                     E %%16.%dlf                            %%6s" formatted with prec,
// built here without printf: the listing of a large drawing spends its time on them.
void append_entry_first_line_of(std::string& out, const point_rec& rec, std::string_view northing) {
    out.append(5, ' ');
    append_right(out, rec.number, 10);
    out.append("      N ");
    out.append(northing);
    out.append(4, ' ');
    append_right(out, rec.elevation_text, 12);
    out.append(3, ' ');
    append_right(out, rec.description, 20);
}

void append_entry_second_line_of(std::string& out, std::string_view easting,
                                 std::string_view label) {
    out.append(21, ' ');
    out.append("E ");
    out.append(easting);
    out.append(28, ' ');
    append_right(out, label, 6);
}

void append_entry_first_line(std::string& out, const point_rec& rec, double northing, int prec) {
    std::string text;
    append_fixed(text, northing, 16, clamp_decimals(prec));
    append_entry_first_line_of(out, rec, text);
}

void append_entry_second_line(std::string& out, double easting, std::string_view label, int prec) {
    std::string text;
    append_fixed(text, easting, 16, clamp_decimals(prec));
    append_entry_second_line_of(out, text, label);
}

std::string entry_first_line(const point_rec& rec, double northing, int prec) {
    std::string out;
    append_entry_first_line(out, rec, northing, prec);
    return out;
}

std::string entry_second_line(double easting, std::string_view label, int prec) {
    std::string out;
    append_entry_second_line(out, easting, label, prec);
    return out;
}

}  // namespace cogo::coordlist
