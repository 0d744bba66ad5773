#pragma once
// The thread settings of one owner: priority number, stack size and event-queue size.
#include <cstdint>

namespace THM {

class CConfigurationItem {
public:
    static constexpr const char* kClassName = "THM::ConfigurationItem";
    static constexpr uint32_t kDefaultEventQueueSize = 100;

    CConfigurationItem() = default;  // from the file: all 0, configured
    CConfigurationItem(uint32_t priority, uint32_t stackSize, uint32_t eventQueueSize,
                       bool configured);

    // Maps the priority number to the Win32 level: 0-10 -> 2, 11-20 -> 1,
    // 21-26 -> 0, 27-28 -> -1, 29-30 -> -2, above -> -15.
    static int32_t toWin32Priority(uint32_t priority);
    int32_t getWin32Priority() const { return toWin32Priority(priority_); }

    uint32_t getPriority() const { return priority_; }
    bool isShareable() const { return false; }  // never shareable, whatever the file says
    uint32_t getStackSize() const { return stackSize_; }
    uint32_t getEventQueueSize() const { return eventQueueSize_; }
    bool isConfigured() const { return configured_; }

    void setPriority(uint32_t value) { priority_ = value; }
    void setStackSize(uint32_t value) { stackSize_ = value; }
    void setEventQueueSize(uint32_t value) { eventQueueSize_ = value; }

private:
    uint32_t priority_ = 0;
    uint32_t stackSize_ = 0;
    uint32_t eventQueueSize_ = 0;
    bool configured_ = true;
};

}  // namespace THM
