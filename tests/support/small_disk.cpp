/*
 * Mounts a size-limited tmpfs on a fresh directory and can fill it until writes fail. A failed
 * setup does not throw: it leaves mounted_ false and the cause in reason_. The destructor undoes
 * whatever steps succeeded.
 */
#include "tests/support/small_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace cogo::test {

small_disk::small_disk(std::size_t kib) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cogo-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        reason_ = "no scratch directory";
        return;
    }
    root_ = pattern;
    // For example, kib 256 gives "size=256k".
    std::string size = "size=" + std::to_string(kib) + "k";
    if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
        reason_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

small_disk::~small_disk() {
    // Unmounting comes first, since a mount point cannot be removed; MNT_DETACH works even while
    // files there are open.
    if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

void small_disk::fill() const {
    std::FILE* f = std::fopen((root_ + "/filler").c_str(), "wb");
    if (!f) return;
    std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
    // Whatever a block less could hold is filled byte by byte.
    f = std::fopen((root_ + "/filler2").c_str(), "wb");
    if (!f) return;
    // Flushing each byte makes a full disk show at once instead of after the buffer fills.
    while (std::fputc('x', f) != EOF && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

}  // namespace cogo::test
