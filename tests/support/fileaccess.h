#pragma once
// The file access factory of a test on a folder of its own. The factory makes that folder the
// current one; the folder current before (the temporary folder when there is none: an earlier
// test may have left the process in a folder it removed) is made current again at the end.
#include <filesystem>
#include <string>
#include <system_error>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"

namespace testsupport {

// Publishes the factory on the folder; answers the folder that was current.
inline std::filesystem::path enterFileAccess(const std::string& folder) {
    std::error_code error;
    std::filesystem::path previous = std::filesystem::current_path(error);
    if (error || previous.empty()) previous = std::filesystem::temp_directory_path();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder));
    return previous;
}

// Deletes the published factory and makes the previous folder current again.
inline void leaveFileAccess(const std::filesystem::path& previous) {
    FSAI::IAbstractFactory::deleteInstance();
    std::error_code ignored;
    if (!previous.empty()) std::filesystem::current_path(previous, ignored);
}

}  // namespace testsupport
