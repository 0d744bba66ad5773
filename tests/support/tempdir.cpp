/*
 * Creates a private folder, writes and reads files below it, and deletes it all on destruction.
 */
#include "support/tempdir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/filesystem.h"

namespace testsupport {

TempDir::TempDir() : path_(platform::fs::makePrivateTempDirectory("tqxtest_")) {
    if (path_.empty()) throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Access is restored from the top down before the removal, because a test may have locked a
    // folder that must be listed to be emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path p(file(relative));
    // Lets "a/b.txt" be written before "a" exists; an existing file is overwritten.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
