/*
 * Gives the archive tests a temporary folder with the file access factory published on it. The
 * constructor creates the folder and installs the factory, and the destructor takes both back. In
 * between, the helpers use the host's own file calls, so a test can plant or inspect files without
 * going through the code it checks. Two free functions build raw archive records byte by byte.
 */
#include "archivefixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

#include "fsawin32/cfileaccessfactory.h"

namespace pla_tests {

namespace platest {

WorkingFolder::WorkingFolder() {
    char buf[PATH_MAX];
    // Noted before the factory is made, so that the destructor can return to it.
    oldCwd_ = getcwd(buf, sizeof buf) ? buf : ".";
    root_ = dir_.path() + "/AppData";
    ::mkdir(root_.c_str(), 0755);
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
}

WorkingFolder::~WorkingFolder() {
    // The factory goes first. The temporary folder is a member and is destroyed only after this
    // body, when the process has already left it.
    FSAI::IAbstractFactory::deleteInstance();
    if (chdir(oldCwd_.c_str()) != 0) {
    }
}

std::string WorkingFolder::path(const std::string& name) const { return root_ + "/" + name; }

std::string WorkingFolder::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WorkingFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool WorkingFolder::exists(const std::string& name) const {
    struct stat st;
    return ::stat(path(name).c_str(), &st) == 0;
}

void WorkingFolder::remove(const std::string& name) const { ::unlink(path(name).c_str()); }

std::vector<std::string> WorkingFolder::files(const std::string& folder) const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(path(folder).c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_type != DT_DIR) names.push_back(e->d_name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string header(uint16_t clsId, uint16_t objId, uint32_t length) {
    std::string h(8, '\0');
    h[0] = static_cast<char>(clsId);
    h[1] = static_cast<char>(clsId >> 8);
    h[2] = static_cast<char>(objId);
    h[3] = static_cast<char>(objId >> 8);
    for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<char>(length >> (8 * i));
    return h;
}

std::string record(uint16_t clsId, uint16_t objId, const std::string& payload) {
    // Eight header bytes plus the payload, rounded up to a multiple of 16: 8 payload bytes give
    // 16, 9 give 32. The length field counts header and padding too.
    const uint32_t length = (static_cast<uint32_t>(payload.size()) + 23u) & ~15u;
    std::string r = header(clsId, objId, length) + payload;
    r.resize(length, '\0');
    return r;
}

}  // namespace platest

}  // namespace pla_tests
