#include "common/date_text.h"

#include "common/c_format.h"

namespace cogo {

std::string ctime_text(const std::tm& t) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* day = (t.tm_wday >= 0 && t.tm_wday < 7) ? days[t.tm_wday] : "???";
    const char* month = (t.tm_mon >= 0 && t.tm_mon < 12) ? months[t.tm_mon] : "???";
    return c_format("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", day, month, t.tm_mday, t.tm_hour, t.tm_min,
                    t.tm_sec, 1900 + t.tm_year);
}

std::string upper_case_name(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string drawing_date_line(std::string_view dwgname, const std::tm& now) {
    return c_format("Drawing: '%8s'                              %s",
                    upper_case_name(dwgname).c_str(), ctime_text(now).c_str());
}

}  // namespace cogo
