/*
 * Looks a window up by name and answers its edges or size narrowed to 16 bits, with false or -1
 * when there is no manager or no such window.
 */
#include "ums/cwindowdata.h"

#include "ums/cmanager2encoder.h"
#include "ums/cwindowencodermanager.h"

namespace UMS {

// On false, start and stop keep the caller's values.
bool CWindowData::getWindowEdges(const std::string& name, int16_t& start, int16_t& stop) {
    CManager2Encoder* window = manager_ != nullptr ? manager_->getWindow(name) : nullptr;
    if (window == nullptr) return false;
    start = static_cast<int16_t>(window->getStart());
    stop = static_cast<int16_t>(window->getStop());
    return true;
}

int16_t CWindowData::getWindowSize(const std::string& name) {
    CManager2Encoder* window = manager_ != nullptr ? manager_->getWindow(name) : nullptr;
    return window != nullptr ? static_cast<int16_t>(window->getSize()) : -1;
}

}  // namespace UMS
