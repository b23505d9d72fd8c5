// curvesort: rewrites the curve table curves.txt of the current directory as crv2.txt,
// unsorted or sorted by curve or by lot, as the user answers at the prompt.
//
// Exit codes: 0 done, 1 curves.txt missing, 2 out of memory, 3 crv2.txt could not be
// created or written.
#include <cstdio>
#include <new>
#include <string>

#include "common/program_info.h"
#include "curvesort/curve_table.h"
#include "help_text.h"
#include "platform/console_output.h"
#include "platform/drive.h"
#include "platform/output_file.h"
#include "platform/text_file.h"

namespace {

using namespace cogo::curvesort;

constexpr int kDone = 0;
constexpr int kTableMissing = 1;
constexpr int kOutOfMemory = 2;
constexpr int kOutputFailed = 3;

int fail(const char* message, int code) {
    cogo::platform::console_write(message);
    cogo::platform::console_flush();
    return code;
}

// The answer line; only its first character is kept. The end of input counts as an empty
// answer (the table is copied unsorted).
std::string read_answer() {
    cogo::platform::console_flush();
    std::string answer;
    int c = std::getchar();
    if (c == EOF || c == '\n') return answer;
    answer.push_back(static_cast<char>(c));
    while (c != EOF && c != '\n') c = std::getchar();
    return answer;
}

int run() {
    cogo::platform::file_ptr table = cogo::platform::open_for_reading("curves.txt");
    if (!table) return fail("\ncurves.txt not found!", kTableMissing);

    // crv2.txt replaces the earlier table only once it is complete; every other end of the
    // run (out of memory, a signal, a write that failed) leaves the earlier one as it was.
    cogo::platform::output_file output = cogo::platform::open_drive_output("crv2.txt");
    if (!output.is_open()) {
        if (output.failure() == cogo::platform::output_failure::is_input)
            return fail("\nThe output file <crv2.txt> is an input of this run.", kOutputFailed);
        return fail("\ncrv2.txt could not be created!", kOutputFailed);
    }

    cogo::platform::console_write("\nSort curve table by (N)o Sort, (C)urve, <(L)ot> ");
    sort_choice choice = choice_for_answer(read_answer());

    // A row is a line's first 249 characters; the rest of a longer line is skipped, so that
    // the table a sort holds grows with the rows, not with the length of a line.
    cogo::platform::text_reader reader(table.get(), kLineBuffer,
                                       cogo::platform::text_reader::overlong::cut);
    std::string_view line;
    std::string row;
    if (choice == sort_choice::none) {
        while (reader.next_line(line)) {
            row.clear();
            append_curve_row(row, split_fields(line));
            output.write(row);
        }
    } else {
        try {
            sorted_table rows(choice == sort_choice::by_curve ? kCurveField : kLotField);
            rows.reserve(cogo::platform::regular_file_size(table.get()));
            while (reader.next_line(line)) rows.add(split_fields(line));
            rows.write([&output](std::string_view text) { output.write(text); });
        } catch (const std::bad_alloc&) {
            output.discard();
            return fail("\nOut of Memory!", kOutOfMemory);
        }
    }
    table.reset();
    if (!output.commit()) return fail("\ncrv2.txt could not be written!", kOutputFailed);
    cogo::platform::console_flush();
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    cogo::answer_help_or_version(argc, argv, "curvesort", help_text);
    return run();
}
