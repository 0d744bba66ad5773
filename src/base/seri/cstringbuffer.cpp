/*
 * Grows the target string and, if asked, tells the callback that the threshold is reached. The
 * inCallback flag keeps an append made during the callback, such as a writer's raw write, from
 * calling it again.
 */
#include "seri/cstringbuffer.h"

#include "seri/istringbuffercb.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CStringBuffer::CStringBuffer(std::string* target_, IStringBufferCB* callback_, int32_t threshold_)
    : target(target_), threshold(threshold_), callback(callback_) {
    TQX_CHECK(target != nullptr);
}

void CStringBuffer::append(const char* data, int32_t length, bool notify) {
    if (length <= 0) return;
    target->append(data, static_cast<size_t>(length));
    if (notify && callback != nullptr && getLength() >= threshold && !inCallback) {
        inCallback = true;
        callback->onBufferFull();
        inCallback = false;
    }
}

}  // namespace SERI
