// A temporary file holding given bytes, open for reading from its start: the readers of the
// data files take a FILE* the way the programs open them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace cogo::test {

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using open_file = std::unique_ptr<std::FILE, file_closer>;

inline open_file file_holding(const std::string& bytes) {
    open_file file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::fflush(file.get());
    std::rewind(file.get());
    return file;
}

}  // namespace cogo::test
