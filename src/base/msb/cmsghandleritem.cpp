/*
 * Pairs a priority with a handler; a null handler fails the check at construction.
 */
#include "msb/cmsghandleritem.h"

#include "tcsi/assertionfailed.h"

namespace MSB {

CMsgHandlerItem::CMsgHandlerItem(int32_t priority, MSBI::IMsgHandler* handler)
    : priority_(priority), handler_(handler) {
    TQX_CHECK(handler_ != nullptr, "msb\\defaultconfig\\cmsghandleritem");
}

}  // namespace MSB
