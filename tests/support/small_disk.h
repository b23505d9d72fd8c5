// A disk of a few hundred KiB of its own, to run a program out of space: a tmpfs mounted on
// a scratch directory. Mounting needs the right to (root on CI); without it the tests that
// need the disk skip with a message.
#pragma once

#include <string>

namespace cogo::test {

class small_disk {
  public:
    explicit small_disk(std::size_t kib);
    ~small_disk();
    small_disk(const small_disk&) = delete;
    small_disk& operator=(const small_disk&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted.
    const std::string& reason() const { return reason_; }
    const std::string& root() const { return root_; }

    // Fills what space is left with one file, so that the next write fails.
    void fill() const;

  private:
    std::string root_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace cogo::test
