#include <algorithm>

#include "platform/file_system.h"

namespace cogo::platform {
namespace {

std::string folded(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

name_index::name_index(const std::string& host_dir) : dir_(host_dir) {
    for (const directory_entry& e : list_directory(host_dir))
        by_folded_name_[folded(e.name)].push_back(e.name);
}

std::string name_index::path_of(const std::string& name) const {
    auto it = by_folded_name_.find(folded(name));
    if (it != by_folded_name_.end()) {
        const std::vector<std::string>& names = it->second;
        if (std::find(names.begin(), names.end(), name) != names.end() || names.size() != 1)
            return dir_ + "/" + name;
        return dir_ + "/" + names.front();
    }
    return dir_ + "/" + name;
}

}  // namespace cogo::platform
