/*
 * Reads and sets a reactive object's thread through the object's own accessors; the object must
 * not be null, while the thread is passed on as given.
 */
#include "ossi/reactivethread.h"

#include "framework/omreactive.h"
#include "fatal/assertionfailed.h"

namespace OSSI {

OMThread* getReactiveThread(const OMReactive* reactive) {
    TQX_CHECK(reactive != nullptr);
    return reactive->getThread();
}

void setReactiveThread(OMReactive* reactive, OMThread* thread) {
    TQX_CHECK(reactive != nullptr);
    reactive->setThread(thread, false);
}

}  // namespace OSSI
