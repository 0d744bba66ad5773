#include "thmi/ithreadowner.h"

#include "fatal/assertionfailed.h"

namespace THMI {

OMThread* IThreadOwner::getThread() const {
    TQX_CHECK(thread_ != nullptr);
    return thread_;
}

}  // namespace THMI
