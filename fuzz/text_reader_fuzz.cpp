// The text-file reader with any bytes and any buffer size: pieces never exceed the buffer,
// and nothing after a Ctrl-Z is handed out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::size_t buffer = 2 + data[0] % 200;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
    if (!file) return 0;
    cogo::platform::text_reader reader(file, buffer);
    std::string line;
    std::size_t total = 0;
    while (reader.next_line(line)) {
        if (line.size() > buffer - 1) __builtin_trap();
        if (line.find('\x1a') != std::string::npos) __builtin_trap();
        total += line.size();
        if (total > size) __builtin_trap();
    }
    std::fclose(file);
    return 0;
}
