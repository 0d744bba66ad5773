#include "ossi/reactivethread.h"

#include "framework/omreactive.h"
#include "tcsi/assertionfailed.h"

namespace OSSI {

namespace {
constexpr const char* kFile = "ossi\\defaultconfig\\iosservicemgr";
}

OMThread* getReactiveThread(const OMReactive* reactive) {
    TQX_CHECK(reactive != nullptr, kFile);
    return reactive->getThread();
}

void setReactiveThread(OMReactive* reactive, OMThread* thread) {
    TQX_CHECK(reactive != nullptr, kFile);
    reactive->setThread(thread, false);
}

}  // namespace OSSI
