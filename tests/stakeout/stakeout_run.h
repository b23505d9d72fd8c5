// Running stakeout on a small drawing in a scratch drive: points file, base.inf, keys on
// standard input, the report file, the printer file, the status file and the screen log.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scratch_drive.h"

namespace cogo::test {

// One line of a points file in its fixed columns.
inline std::string point_line(const std::string& code, const std::string& description,
                              const std::string& number, const std::string& elevation, double x,
                              double y) {
    char line[160];
    std::snprintf(line, sizeof line, "%-8.8s%-20.20s%-10.10s%-12.12s%24.4f%24.4f\r\n", code.c_str(),
                  description.c_str(), number.c_str(), elevation.c_str(), x, y);
    return line;
}

// 2025-12-22 02:20:00 UTC, a Monday.
inline constexpr const char* kNow = "1766370000";
inline constexpr const char* kNowText = "Mon Dec 22 02:20:00 2025\n";

struct stakeout_result {
    run_result run;
    std::string report;  // r.txt in the drive root (the cwd of the run)
    std::string printed;
    std::string status;
    std::vector<std::string> screens;  // the snapshots of the screen log
};

class stakeout_session {
  public:
    scratch_drive drive;

    void points(const std::string& dwg, const std::string& lines) const {
        drive.write("acad/zpr/points/" + dwg + ".txt", lines);
    }
    void base(const std::string& text) const { drive.write("base.inf", text); }

    // args: dwgname AUPREC LUPREC COPREC SCRN PRN FILE.
    stakeout_result run(const std::vector<std::string>& args, const std::string& keys,
                        const std::string& printer_status = "") const {
        run_options o;
        o.args = args;
        o.stdin_bytes = keys;
        o.cwd = drive.root();
        o.env["COGO_DRIVE"] = drive.root();
        o.env["COGO_NOW"] = kNow;
        o.env["TZ"] = "UTC";
        o.env["COGO_SCREEN_LOG"] = drive.path("screen.log");
        o.env["COGO_PRINTER"] = drive.path("printer.out");
        if (!printer_status.empty()) {
            drive.write("printer.status", printer_status);
            o.env["COGO_PRINTER_STATUS"] = drive.path("printer.status");
        }
        std::remove(drive.path("screen.log").c_str());
        std::remove(drive.path("printer.out").c_str());
        std::remove(drive.path("r.txt").c_str());
        std::remove(drive.path("acad/zpr/points/control").c_str());
        stakeout_result r;
        r.run = run_program("stakeout", o);
        r.report = drive.read("r.txt");
        r.printed = drive.read("printer.out");
        r.status = drive.status();
        std::string log = drive.read("screen.log");
        std::size_t start = 0;
        for (std::size_t ff; (ff = log.find("\f\n", start)) != std::string::npos; start = ff + 2)
            r.screens.push_back(log.substr(start, ff - start));
        return r;
    }
};

// The report rule and the date line that opens the first report of a run.
inline std::string rule() { return std::string(78, '='); }
inline std::string date_line(const std::string& upper_name) {
    char name[64];
    std::snprintf(name, sizeof name, "%8s", upper_name.c_str());
    return "\nDrawing: '" + std::string(name) + "'" + std::string(30, ' ') + kNowText + "\n";
}

}  // namespace cogo::test

namespace cogo::test {

// The characters of a screen-log snapshot (UTF-8, 25 lines of 80 characters) from
// (row, col), `count` cells; box-drawing characters stay UTF-8.
inline std::string screen_text(const std::string& snapshot, int row, int col, int count) {
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) {
        start = snapshot.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    std::size_t end = snapshot.find('\n', start);
    std::string line = snapshot.substr(start, end == std::string::npos ? end : end - start);
    std::string out;
    int cell = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t len = 1;
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (cell >= col && cell < col + count) out += line.substr(i, len);
        ++cell;
        i += len;
    }
    return out;
}

// The first snapshot, from `from` on, whose cells at (row, col) read `text`; -1 if none.
inline int find_screen(const std::vector<std::string>& screens, int row, int col,
                       const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(screens.size()); ++i)
        if (screen_text(screens[i], row, col, static_cast<int>(text.size())) == text) return i;
    return -1;
}

}  // namespace cogo::test
