// curvesort: rewrites the curve table curves.txt of the current directory as crv2.txt,
// unsorted or sorted by curve or by lot, as the user answers at the prompt.
//
// Exit codes: 0 done, 1 curves.txt missing, 2 out of memory, 3 crv2.txt could not be
// created or written.
#include <cstdio>
#include <new>
#include <string>

#include "curvesort/curve_table.h"
#include "platform/drive.h"
#include "platform/text_file.h"

namespace {

using namespace cogo::curvesort;

constexpr int kDone = 0;
constexpr int kTableMissing = 1;
constexpr int kOutOfMemory = 2;
constexpr int kOutputFailed = 3;

int fail(const char* message, int code) {
    std::fputs(message, stdout);
    std::fflush(stdout);
    return code;
}

// The answer line; only its first character is kept. The end of input counts as an empty
// answer (the table is copied unsorted).
std::string read_answer() {
    std::fflush(stdout);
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

    cogo::platform::file_ptr output = cogo::platform::open_for_writing("crv2.txt", "w");
    if (!output) return fail("\ncrv2.txt could not be created!", kOutputFailed);
    static char output_buffer[1 << 16];
    std::setvbuf(output.get(), output_buffer, _IOFBF, sizeof output_buffer);

    std::fputs("\nSort curve table by (N)o Sort, (C)urve, <(L)ot> ", stdout);
    sort_choice choice = choice_for_answer(read_answer());

    cogo::platform::text_reader reader(table.get(), kLineBuffer);
    std::string line;
    bool written = true;
    if (choice == sort_choice::none) {
        while (reader.next_line(line)) write_curve_row(output.get(), split_fields(line));
    } else {
        try {
            sorted_table rows(choice == sort_choice::by_curve ? kCurveField : kLotField);
            while (reader.next_line(line)) rows.add(split_fields(line));
            written = rows.write(output.get());
        } catch (const std::bad_alloc&) {
            output.reset();
            return fail("\nOut of Memory!", kOutOfMemory);
        }
    }
    table.reset();
    if (std::ferror(output.get())) written = false;
    if (std::fclose(output.release()) != 0) written = false;
    if (!written) return fail("\ncrv2.txt could not be written!", kOutputFailed);
    std::fflush(stdout);
    return kDone;
}

}  // namespace

int main() { return run(); }
