#include "thm/cconfigurationitem.h"

#include "seri/csimpleattribute.h"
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
    SERI::CSimpleAttribute<uint32_t> priority("Priority", &priority_, true);
    SERI::CSimpleAttribute<bool> shareable("Shareable", &shareable_, true);
    SERI::CSimpleAttribute<uint32_t> stackSize("StackSize", &stackSize_, true);
    SERI::CSimpleAttribute<uint32_t> eventQueueSize("EventQueueSize", &eventQueueSize_, true);
    context.addSimpleAttribute(priority);
    context.addSimpleAttribute(shareable);
    context.addSimpleAttribute(stackSize);
    context.addSimpleAttribute(eventQueueSize);
    shareable_ = false;
}

}  // namespace THM
