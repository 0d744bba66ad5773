#include "thm/cconfigurationitem.h"

#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace THM {

CConfigurationItem::CConfigurationItem(uint32_t priority, uint32_t stackSize, uint32_t eventQueueSize, bool configured)
    : priority_(priority), stackSize_(stackSize), eventQueueSize_(eventQueueSize), configured_(configured) {}

int32_t CConfigurationItem::toWin32Priority(uint32_t priority) {
    if (priority <= 10) return 2;
    if (priority <= 20) return 1;
    if (priority <= 26) return 0;
    if (priority <= 28) return -1;
    if (priority <= 30) return -2;
    return -15;
}

void CConfigurationItem::describeAttributes(SERI::ISerContext& context) {
    shareable_ = false;
    SERI::addAttribute(context, "Priority", priority_);
    SERI::addAttribute(context, "Shareable", shareable_);
    SERI::addAttribute(context, "StackSize", stackSize_);
    SERI::addAttribute(context, "EventQueueSize", eventQueueSize_);
    shareable_ = false;
}

}  // namespace THM
