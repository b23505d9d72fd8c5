#include <ctime>

#include "common/c_format.h"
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

std::string entry_first_line(const point_rec& rec, double northing, int prec) {
    std::string format = c_format("     %%10s      N %%16.%dlf    %%12s   %%20s", prec);
    return c_format_dynamic(format, rec.number.c_str(), northing, rec.elevation_text.c_str(),
                            rec.description.c_str());
}

std::string entry_second_line(double easting, std::string_view label, int prec) {
    std::string format =
        c_format("                     E %%16.%dlf                            %%6s", prec);
    std::string text(label);
    return c_format_dynamic(format, easting, text.c_str());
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
