// A temporary directory standing for the current drive (COGO_DRIVE) of one test, with
// the points directory made, and helpers to put and take files.
#pragma once

#include <string>

namespace cogo::test {

class scratch_drive {
  public:
    scratch_drive();
    ~scratch_drive();
    scratch_drive(const scratch_drive&) = delete;
    scratch_drive& operator=(const scratch_drive&) = delete;

    const std::string& root() const { return root_; }
    // Host path of a drive-relative path written with '/' ("acad/zpr/points/control").
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    std::string points_path(const std::string& name) const {
        return path("acad/zpr/points/" + name);
    }

    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;  // empty if missing
    bool exists(const std::string& relative) const;
    std::string status() const { return read("acad/zpr/points/control"); }

  private:
    std::string root_;
};

// Whole file on the host as bytes; empty when missing.
std::string read_file(const std::string& host_path);
void write_file(const std::string& host_path, const std::string& bytes);

}  // namespace cogo::test
