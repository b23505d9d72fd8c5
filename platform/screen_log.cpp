#include "platform/screen_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/video_memory.h"

namespace cogo::platform {

std::string screen_snapshot(const std::uint8_t* video) {
    std::string out;
    out.reserve(kScreenRows * (kScreenColumns * 3 + 1) + 2);
    for (int r = 0; r < kScreenRows; ++r) {
        for (int c = 0; c < kScreenColumns; ++c)
            out += cp437_utf8(video[(r * kScreenColumns + c) * 2]);
        out += '\n';
    }
    out += "\f\n";
    return out;
}

void log_screen() {
    if (!display_started()) return;
    const char* path = std::getenv("COGO_SCREEN_LOG");
    if (!path || !*path) return;
    std::string text = screen_snapshot(video_memory());
    // Opened for each snapshot, so that the log is complete whichever way the run ends.
    append_text_to_file(path, text);
}

}  // namespace cogo::platform
