#pragma once
// A working folder with the file access facade published on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace FSAWin32 {
class CFileAccessFactory;
}

namespace pla_tests {

namespace platest {

class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    // The host path of a file in the working folder.
    std::string path(const std::string& name) const;
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;
    bool exists(const std::string& name) const;
    void remove(const std::string& name) const;
    // The names of the files in the working folder (or in one of its folders), sorted.
    std::vector<std::string> files(const std::string& folder = "") const;

private:
    testsupport::TempDir dir_;
    std::string root_;
    std::string oldCwd_;
};

// One record in the archive file format.
std::string record(uint16_t clsId, uint16_t objId, const std::string& payload);
std::string header(uint16_t clsId, uint16_t objId, uint32_t length);

}  // namespace platest

}  // namespace pla_tests
