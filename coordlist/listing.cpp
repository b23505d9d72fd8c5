#include <charconv>
#include <ctime>
#include <string>

#include "common/c_format.h"
#include "common/formatting.h"
#include "coordlist/coordlist.h"
#include "platform/clock.h"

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

namespace {

// "%<width>s": the text right-aligned in at least `width` characters.
void append_right(std::string& out, std::string_view text, std::size_t width) {
    text = text.substr(0, text.find('\0'));  // a C string ends at its NUL
    if (text.size() < width) out.append(width - text.size(), ' ');
    out.append(text);
}

// "%<width>.<prec>lf": the same digits as printf (exact decimal value, correctly rounded).
void append_fixed(std::string& out, double value, int prec, std::size_t width) {
    prec = clamp_decimals(prec);
    char digits[400];
    auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, prec);
    if (ec != std::errc()) {  // cannot happen with 400 bytes; printf as the fallback
        append_right(out, c_format("%.*f", prec, value), width);
        return;
    }
    append_right(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
}

}  // namespace

// The lines are those of the formats "     %%10s      N %%16.%dlf    %%12s   %%20s" and
// "                     E %%16.%dlf                            %%6s" formatted with prec,
// built here without printf: the listing of a large drawing spends its time on them.
void append_entry_first_line(std::string& out, const point_rec& rec, double northing, int prec) {
    out.append(5, ' ');
    append_right(out, rec.number, 10);
    out.append("      N ");
    append_fixed(out, northing, prec, 16);
    out.append(4, ' ');
    append_right(out, rec.elevation_text, 12);
    out.append(3, ' ');
    append_right(out, rec.description, 20);
}

void append_entry_second_line(std::string& out, double easting, std::string_view label, int prec) {
    out.append(21, ' ');
    out.append("E ");
    append_fixed(out, easting, prec, 16);
    out.append(28, ' ');
    append_right(out, label, 6);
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

std::string heading_drawing_line(std::string_view dwgname) {
    std::string upper(dwgname);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t = platform::local_now();
    std::string date = c_format("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[(t.tm_wday % 7 + 7) % 7],
                                kMonths[(t.tm_mon % 12 + 12) % 12], t.tm_mday, t.tm_hour, t.tm_min,
                                t.tm_sec, 1900 + t.tm_year);
    return c_format("Drawing: '%8s'                              %s", upper.c_str(), date.c_str());
}

}  // namespace cogo::coordlist
