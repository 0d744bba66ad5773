#pragma once
// The thread settings of one owner: priority number, stack size and event-queue size.
// A serialisable object, read from the thread configuration file.
#include <cstdint>

#include "platform/thread.h"
#include "seri/icomplextype.h"

namespace THM {

class CConfigurationItem : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "THM::ConfigurationItem";
    static constexpr uint32_t kDefaultEventQueueSize = 100;
    // What the platform takes; a read item beyond them is clamped with a report.
    static constexpr uint32_t kMaxPriority = 31;  // 31 and above: idle
    static constexpr uint32_t kMaxStackSize = static_cast<uint32_t>(platform::Thread::kMaxStackSize);
    static constexpr uint32_t kMaxEventQueueSize = 65535;

    CConfigurationItem() = default;  // made by the loader: all 0, configured
    CConfigurationItem(uint32_t priority, uint32_t stackSize, uint32_t eventQueueSize, bool configured);

    // Maps the priority number to the Win32 level: 0-10 -> 2, 11-20 -> 1,
    // 21-26 -> 0, 27-28 -> -1, 29-30 -> -2, above -> -15.
    static int32_t toWin32Priority(uint32_t priority);
    int32_t getWin32Priority() const { return toWin32Priority(priority_); }

    uint32_t getPriority() const { return priority_; }
    bool isShareable() const { return shareable_; }
    uint32_t getStackSize() const { return stackSize_; }
    uint32_t getEventQueueSize() const { return eventQueueSize_; }
    bool isConfigured() const { return configured_; }

    void setPriority(uint32_t value) { priority_ = value; }
    void setStackSize(uint32_t value) { stackSize_ = value; }
    void setEventQueueSize(uint32_t value) { eventQueueSize_ = value; }

    // IComplexType: "Priority", "Shareable", "StackSize", "EventQueueSize", all required.
    // Shareable is cleared around the description: an item is never shareable.
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    uint32_t priority_ = 0;
    bool shareable_ = false;
    uint32_t stackSize_ = 0;
    uint32_t eventQueueSize_ = 0;
    bool configured_ = true;
    uint16_t objectId_ = 0;
};

}  // namespace THM
