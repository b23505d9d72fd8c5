// Directories and whole-file copies on the host, in the terms the installer needs.
#pragma once

#include <map>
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

// The names of one directory, read once, to find entries regardless of letter case: a
// directory of thousands of files is not read again for every name looked up in it.
class name_index {
  public:
    explicit name_index(const std::string& host_dir);
    // The host path of `name` in the directory: the entry of that exact name, or the single
    // entry that matches it regardless of case, or else the name as given.
    std::string path_of(const std::string& name) const;

  private:
    std::string dir_;
    std::map<std::string, std::vector<std::string>> by_folded_name_;
};

// Creates a directory; an existing one counts as made. Returns an empty text when the
// directory is there, otherwise why it is not.
std::string make_directory(const std::string& host_path);

// Whether two host paths name the same file (same device and inode).
bool same_file(const std::string& a, const std::string& b);

// Whether two regular files hold the same bytes.
bool same_contents(const std::string& a, const std::string& b);

// Copies the regular file `source` to `target` as a whole-file replacement
// (platform/output_file.h): the copy keeps the source's permission bits and modification
// time, and an interrupted or failed copy leaves the earlier target as it was. A link is
// never followed. Returns an empty text when done, otherwise why it failed.
std::string copy_file(const std::string& source, const std::string& target);

}  // namespace cogo::platform
