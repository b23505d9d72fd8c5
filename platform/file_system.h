// Directories and whole-file copies on the host, in the terms the installer needs.
#pragma once

#include <string>
#include <vector>

namespace cogo::platform {

enum class entry_kind { missing, regular, directory, link, other };

// What stands at a host path; `follow_links` looks through a symbolic link to its target.
entry_kind kind_of(const std::string& host_path, bool follow_links);

struct directory_entry {
    std::string name;
    entry_kind kind;  // of the entry itself, a link not followed
};

// The entries of a host directory ("." and ".." left out) in name order; empty when it
// cannot be read.
std::vector<directory_entry> list_directory(const std::string& host_dir);

// Creates a directory; false when it could not be made (an existing one counts as made).
bool make_directory(const std::string& host_path);

// Whether two host paths name the same file (same device and inode).
bool same_file(const std::string& a, const std::string& b);

// Copies the bytes of the regular file `source` over `target`, keeping the source's
// modification time. Returns an empty text when done, otherwise why it failed.
std::string copy_file(const std::string& source, const std::string& target);

}  // namespace cogo::platform
