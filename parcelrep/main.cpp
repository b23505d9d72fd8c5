// parcelrep: the description of every lot of a drawing's lot file, on the console, and on
// request in a report file and on the printer.
//
//   parcelrep <dwgname> <AUPREC> <LUPREC> <COPROC> <PRN> <FILE>
#include <cstdio>
#include <string>

#include "common/base_info.h"
#include "common/c_format.h"
#include "common/formatting.h"
#include "common/frame.h"
#include "parcelrep/lot_file.h"
#include "parcelrep/lot_report.h"
#include "parcelrep/report_router.h"
#include "platform/drive.h"
#include "platform/numbers.h"

using namespace cogo;
using namespace cogo::parcelrep;

namespace {

constexpr const char* kUsage =
    "\nUsage: parcelrep <dwgname> <AUPREC> <LUPREC> <COPROC> <PRN> <FILE>";

}  // namespace

int main(int argc, char** argv) {
    require_arguments(argc, argv, 6, kUsage, kStatusDone);
    arm_abort_handler();

    const std::string dwgname = argv[1];
    const long long auprec = platform::leading_integer(argv[2]);
    const long long luprec = platform::leading_integer(argv[3]);
    const long long coproc = platform::leading_integer(argv[4]);
    const std::int16_t prn = platform::leading_int16(argv[5]);
    const std::int16_t file = platform::leading_int16(argv[6]);
    const std::string lot_path = lot_file_name(dwgname);

    report_router router(prn, file);
    if (router.file() == 1) router.open_report_file();
    report_angles = 1;
    if (router.prn() == 1) router.check_printer();

    base_info base;
    if (!read_base_info(base)) {
        std::printf("%s\n", kTransformationMissing);
        router.close();
        end_run(kStatusDone);
    }

    platform::file_ptr lots;
    if (!platform::is_plain_file_name(dwgname)) {
        std::printf("Drawing name <%s> is not a plain file name.\n", dwgname.c_str());
    } else {
        lots = platform::open_for_reading(lot_path);
        if (!lots) {
            std::printf("Lot file <%s> doesn't exist for drawing <%s>.\n", lot_path.c_str(),
                        dwgname.c_str());
        }
    }
    if (!lots) {
        router.close();
        end_run(kStatusDone);
    }

    lot_report report(make_settings(auprec, luprec, coproc, base), router);
    lot_file records(lots.get());
    while (!records.at_end()) {
        describe_lot(records, report);
        for (int i = 0; i < 3; ++i) report.print_blank_line();
    }
    lots.reset();
    router.close();
    end_run(kStatusDone);
}
