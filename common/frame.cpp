#include "common/frame.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "common/c_format.h"
#include "platform/break_signal.h"
#include "platform/drive.h"
#include "platform/terminal_hooks.h"

namespace cogo {

std::string build_name(std::string_view a, std::string_view b, std::string_view c,
                       std::string_view d, std::string_view e) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size() + d.size() + e.size());
    out.append(a).append(b).append(c).append(d).append(e);
    return out;
}

bool write_status(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = c_vformat(format, args);
    va_end(args);
    platform::file_ptr file = platform::open_for_writing(kStatusFile, "w");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    if (file) ok = std::fclose(file.release()) == 0 && ok;
    // The caller learns nothing without it; say so where it does not disturb the output.
    if (!ok) std::fprintf(stderr, "\nCannot write the status file <%s>.\n", kStatusFile.data());
    return ok;
}

void abort_run() {
    platform::restore_terminal();
    platform::clear_screen();
    std::fputs("\nProgram aborted.\n", stdout);
    std::fflush(stdout);
    write_status("%s", kStatusAborted);
    std::exit(0);
}

void require_arguments(int argc, char** argv, int needed, std::string_view usage_line,
                       const std::string& failure_status) {
    (void)argv;
    if (argc - 1 >= needed) return;
    std::fwrite(usage_line.data(), 1, usage_line.size(), stdout);
    std::fflush(stdout);
    write_status("%s", failure_status.c_str());
    std::exit(1);
}

void require_plain_name(std::string_view what, std::string_view name,
                        const std::string& failure_status) {
    if (platform::is_plain_file_name(name)) return;
    std::string text =
        "\nThe " + std::string(what) + " <" + std::string(name) + "> is not a plain file name.\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    end_run(failure_status);
}

void arm_abort_handler() { platform::arm_break(abort_run); }

void end_run(const std::string& status, bool clear_screen_after) {
    std::fflush(nullptr);
    write_status("%s", status.c_str());
    if (clear_screen_after) platform::clear_screen();
    platform::restore_terminal();
    std::exit(1);
}

}  // namespace cogo
