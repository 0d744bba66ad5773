#include "msb/cmsghandleritem.h"

#include "fatal/assertionfailed.h"

namespace MSB {

CMsgHandlerItem::CMsgHandlerItem(int32_t priority, MSBI::IMsgHandler* handler)
    : priority_(priority), handler_(handler) {
    TQX_CHECK(handler_ != nullptr);
}

}  // namespace MSB
