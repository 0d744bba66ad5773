#include "thmi/ithreadowner.h"

#include "tcsi/assertionfailed.h"

namespace THMI {

OMThread* IThreadOwner::getThread() const {
    TQX_CHECK(thread_ != nullptr, "thmi\\defaultconfig\\ithreadowner");
    return thread_;
}

}  // namespace THMI
