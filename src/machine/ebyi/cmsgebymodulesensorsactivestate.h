/*
 * Publishes a pair of sensor flags and keeps the latest pair available. Receivers get the flags
 * through accept and their callback; code that starts later can read the retained message through
 * getLastMessage. Both routes lead to the same kind of object, whose flags have no setters.
 */
#pragma once
// Whether the module's X- and Y-axis sensors are active. Keeps the last delivered message.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYModuleSensorsActiveState
    : public MSGI::TMessage<CMsgEBYModuleSensorsActiveState, "CMsgEBYModuleSensorsActiveState", 32,
                            MSGI::RetainsLast<MMU::CRcPtr<CMsgEBYModuleSensorsActiveState>>> {
public:
    class CMsgEBYModuleSensorsActiveStateSender : public Sender {
    public:
        using Sender::send;
        // Two booleans in a row are easily swapped without a compiler message; X precedes Y
        // throughout.
        uint32_t send(bool xAxisSensorIsActive, bool yAxisSensorIsActive) {
            return sendNew(xAxisSensorIsActive, yAxisSensorIsActive);
        }
    };
    class CMsgEBYModuleSensorsActiveStateReceiver : public Receiver {
    public:
        virtual void onMsgEBYModuleSensorsActiveState(const CMsgEBYModuleSensorsActiveState& message) = 0;
    };

    CMsgEBYModuleSensorsActiveState() = default;
    CMsgEBYModuleSensorsActiveState(bool xAxisSensorIsActive, bool yAxisSensorIsActive)
        : xAxisSensorIsActive_(xAxisSensorIsActive), yAxisSensorIsActive_(yAxisSensorIsActive) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYModuleSensorsActiveStateReceiver*>(receiver)->onMsgEBYModuleSensorsActiveState(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Gives out a counted reference to this object, so the message can be held after delivery
    // without copying it.
    MMU::CRcPtr<CMsgEBYModuleSensorsActiveState> getRetained() const {
        return MMU::CRcPtr<CMsgEBYModuleSensorsActiveState>(const_cast<CMsgEBYModuleSensorsActiveState*>(this));
    }
    // The last message the channel delivered (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgEBYModuleSensorsActiveState> getLastMessage() {
        // An empty pointer means that no state is known, which differs from a message with both
        // flags false.
        return getLast().value_or(MMU::CRcPtr<CMsgEBYModuleSensorsActiveState>());
    }

    bool getXAxisSensorIsActive() const { return xAxisSensorIsActive_; }
    bool getYAxisSensorIsActive() const { return yAxisSensorIsActive_; }

private:
    bool xAxisSensorIsActive_ = false;
    bool yAxisSensorIsActive_ = false;
};

}  // namespace EBYI
