#include "msbi/cmsguimessagebox.h"

#include <atomic>

namespace MSBI {

namespace {
std::atomic<int32_t> gBoxIds{0};
std::atomic<int32_t> gKindBoxIds{0};
}  // namespace

CMsgUIMessageBox::CMsgUIMessageBox(const char* text, const char* textKey)
    : kind_(0),
      boxId_(gBoxIds.fetch_add(1) + 1),
      text_(text != nullptr ? text : ""),
      textKey_(textKey != nullptr ? textKey : "") {}

CMsgUIMessageBox::CMsgUIMessageBox(int32_t kind, const char* text, int32_t& boxId, const char* textKey)
    : kind_(kind),
      boxId_(gKindBoxIds.fetch_add(1) + 1),
      text_(text != nullptr ? text : ""),
      textKey_(textKey != nullptr ? textKey : "") {
    boxId = boxId_;
}

}  // namespace MSBI
