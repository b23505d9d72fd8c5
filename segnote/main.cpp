// segnote <scale> <txtsz> <layer> <textstle>
//
// Labels the lines and arcs listed in \acad\zpr\points\labels.txt: one record per line,
// "L x1 y1 x2 y2" or "C cx cy r a1 a2", every other line a comment. The entities go to the
// DXF entity file \acad\zpr\points\zprlbls.dxf; the status file carries the next free line
// and curve tag numbers.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/angle_text.h"
#include "common/base_info.h"
#include "common/c_format.h"
#include "common/dxf_writer.h"
#include "common/frame.h"
#include "common/program_info.h"
#include "common/work_ahead.h"
#include "help_text.h"
#include "machine/numbers.h"
#include "platform/break_signal.h"
#include "platform/console_output.h"
#include "platform/drive.h"
#include "platform/text_file.h"
#include "segnote/label_run.h"
#include "segnote/labels.h"

namespace {

using namespace cogo;

constexpr std::size_t kLineBuffer = 150;

std::string failure_status(int line_tag, int curve_tag) {
    return c_format("0\n%d %d\n", line_tag, curve_tag);
}

// A name written as the value line of a DXF group must stay on that line.
bool fits_one_line(std::string_view name) {
    for (char c : name)
        if (c == '\n' || c == '\r') return false;
    return true;
}

// The DXF file could not be opened, could not take all its bytes, or would hold a number
// that is no finite number: said on the console, the earlier file kept, the failure status.
[[noreturn]] void fail(const std::string& message, const label_settings& settings) {
    platform::console_write(message);
    end_run(failure_status(settings.next_line_tag, settings.next_curve_tag));
}

}  // namespace

int main(int argc, char** argv) {
    cogo::answer_help_or_version(argc, argv, "segnote", help_text);
    require_arguments(argc, argv, 4, "\nUsage: segnote <scale> <txtsz> <layer> <textstle>",
                      failure_status(0, 0));
    arm_abort_handler();

    segnote::label_arguments args;
    args.scale = machine::leading_double(argv[1]);
    args.txtsz = machine::leading_double(argv[2]);
    args.layer = argv[3];
    args.textstle = argv[4];
    if (!fits_one_line(args.layer) || !fits_one_line(args.textstle)) {
        platform::console_write("The layer or text style name holds a line end.\n");
        end_run(failure_status(0, 0));
    }

    label_settings settings;
    if (!read_base_info(settings)) {
        platform::console_write(kLabelSettingsMissing);
        end_run(failure_status(0, 0));
    }
    segnote::label_writer writer(args, settings);

    platform::file_ptr labels =
        platform::open_for_reading(build_name(kPointsDirectory, "labels.txt"));
    if (!labels) fail("The coordinate points file is missing.\n", settings);

    const std::string dxf_path = build_name(kPointsDirectory, "zprlbls.dxf");
    dxf_entity_file dxf(dxf_path);
    if (!dxf.is_open()) {
        fail(c_format(dxf.is_input() ? "The output file <%s> is an input of this run.\n"
                                     : "Couldn't open file <%s> for writing.\n",
                      dxf_path.c_str()),
             settings);
    }
    dxf.write_header();

    // A record is a line's first 149 characters; the rest of a longer line is not read.
    platform::text_reader reader(labels.get(), kLineBuffer, platform::text_reader::overlong::cut);
    segnote::label_pace pace;
    pace.helpers = helpers_for_this_machine();
    if (!segnote::write_labels(
            reader, writer, [&dxf](std::string_view bytes) { dxf.write(bytes); }, pace))
        fail(c_format("Couldn't write file <%s>: a value is not a finite number.\n",
                      dxf_path.c_str()),
             settings);
    labels.reset();

    dxf.write_trailer();
    if (!dxf.commit()) fail(c_format("Couldn't write file <%s>.\n", dxf_path.c_str()), settings);
    end_run(c_format("1\n%d %d\n", writer.next_line_tag(), writer.next_curve_tag()));
}
