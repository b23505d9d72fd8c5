// parcelrep: the description of every lot of a drawing's lot file, on the console, and on
// request in a report file and on the printer.
//
//   parcelrep <dwgname> <AUPREC> <LUPREC> <COPROC> <PRN> <FILE>
#include <cstdio>
#include <string>

#include "common/angle_text.h"
#include "common/base_info.h"
#include "common/c_format.h"
#include "common/frame.h"
#include "common/lot_file.h"
#include "common/program_info.h"
#include "common/work_ahead.h"
#include "console/report_output.h"
#include "help_text.h"
#include "machine/numbers.h"
#include "parcelrep/lot_report.h"
#include "parcelrep/report_lots.h"
#include "platform/console_output.h"
#include "platform/drive.h"
#include "platform/output_file.h"
#include "platform/printer_port.h"

using namespace cogo;
using namespace cogo::parcelrep;

namespace {

constexpr const char* kUsage =
    "\nUsage: parcelrep <dwgname> <AUPREC> <LUPREC> <COPROC> <PRN> <FILE>";

[[noreturn]] void finish(console_state& console) {
    close_report_file(console);
    platform::printer_close();
    end_run(kStatusDone);
}

// An end before the report: an earlier report file of the name stays as it was.
[[noreturn]] void fail_before_report(console_state& console) {
    drop_report_file(console);
    platform::printer_close();
    end_run(kStatusDone);
}

}  // namespace

int main(int argc, char** argv) {
    cogo::answer_help_or_version(argc, argv, "parcelrep", help_text);
    require_arguments(argc, argv, 6, kUsage, kStatusDone);
    arm_abort_handler();

    const std::string dwgname = argv[1];
    require_plain_name("drawing name", dwgname, kStatusDone);
    const long long auprec = machine::leading_integer(argv[2]);
    const long long luprec = machine::leading_integer(argv[3]);
    const long long coproc = machine::leading_integer(argv[4]);
    console_state console;    // the report's routing and the console's page
    console.output.SCRN = 1;  // the report always goes to the console
    console.output.PRN = machine::leading_int16(argv[5]);
    console.output.FILE = machine::leading_int16(argv[6]);
    const std::string lot_path = lot_file_name(dwgname);

    // Read later, but inputs all the same: the report file may be neither.
    platform::declare_input(lot_path);
    platform::declare_input(kBaseInfoFile);
    if (console.output.FILE == 1) open_report_file_console(console);
    if (console.output.PRN == 1) check_printer_console(console);

    base_info base;
    if (!read_base_info(base)) {
        platform::console_write(std::string(kTransformationMissing) + "\n");
        fail_before_report(console);
    }

    platform::file_ptr lots = platform::open_for_reading(lot_path);
    if (!lots) {
        platform::console_write(c_format("Lot file <%s> doesn't exist for drawing <%s>.\n",
                                         platform::console_visible(lot_path).c_str(),
                                         platform::console_visible(dwgname).c_str()));
        fail_before_report(console);
    }

    lot_file records(lots.get());
    report_pace pace;
    pace.helpers = helpers_for_this_machine();
    report_lots(
        records, make_settings(auprec, luprec, coproc, base),
        [&console](std::string_view line) { output_framed_line(console, line); }, pace);
    lots.reset();
    finish(console);
}
