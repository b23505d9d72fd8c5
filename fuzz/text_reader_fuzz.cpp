// The text-file reader with any bytes and any buffer size: pieces never exceed the buffer,
// no piece holds a line end, nothing after a Ctrl-Z is handed out, and the lines seen in
// place in the buffer are the lines copied out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/memory_file.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::size_t buffer = 2 + data[0] % 200;
    std::FILE* file = memory_file(data + 1, size - 1);
    if (!file) return 0;
    std::vector<std::string> copied;
    {
        cogo::platform::text_reader reader(file, buffer);
        std::string line;
        std::size_t total = 0;
        while (reader.next_line(line)) {
            if (line.size() > buffer - 1) __builtin_trap();
            if (line.find_first_of(std::string_view("\x1a\n", 2)) != std::string::npos)
                __builtin_trap();
            total += line.size();
            if (total > size) __builtin_trap();
            copied.push_back(line);
        }
    }
    std::rewind(file);
    cogo::platform::text_reader reader(file, buffer);
    std::string_view view;
    std::size_t i = 0;
    while (reader.next_line(view)) {
        if (i >= copied.size() || view != copied[i]) __builtin_trap();
        ++i;
    }
    if (i != copied.size()) __builtin_trap();
    std::fclose(file);
    return 0;
}
