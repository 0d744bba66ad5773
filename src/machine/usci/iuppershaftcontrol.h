#pragma once
// A strategy of the upper shaft control: turns the operator's requests into moves
// of the main shaft. All operations are called on the strategy's own thread.
#include <cstdint>
#include <string>

namespace USCI {

class IUpperShaftControlCB;

class IUpperShaftControl {
public:
    // 2147483647: no speed limit.
    static constexpr int32_t kNoSpeedLimit = 2147483647;

    virtual ~IUpperShaftControl() = default;
    // Ends a fading override: the limit of setSpeedLimit is in force again.
    virtual void updateMaxSpeed() {}
    virtual void disableStart() = 0;
    virtual void enableStart() = 0;
    // Told when the machine started; replaces an earlier one.
    virtual void setCallback(IUpperShaftControlCB* callback) { (void)callback; }
    // Told when the machine stopped; replaces an earlier one.
    virtual void setSecondCallback(IUpperShaftControlCB* callback) { (void)callback; }
    // Clear the callback only when it is the one given.
    virtual void clearCallback(IUpperShaftControlCB* callback) { (void)callback; }
    virtual void clearSecondCallback(IUpperShaftControlCB* callback) { (void)callback; }
    // Continues after a soft stop.
    virtual void resume() {}
    // Upper speed limit in rpm; kNoSpeedLimit for none.
    virtual void setSpeedLimit(int32_t limit) { (void)limit; }
    // Name of the condition set that must hold while the shaft runs.
    virtual void setRunCondition(const std::string& name) { (void)name; }
    // Name of the condition set that must hold before a start.
    virtual void setStartCondition(const std::string& name) { (void)name; }
    virtual void startFading() {}
    virtual void applyFadingSpeed() {}
    virtual void startKickback() {}
    virtual void stopAtBottom(bool softStop) { (void)softStop; }
    // Stops at the needle position that SEW_NEEDLE_STOP_POSITION_IS_UP selects.
    virtual void stopAtPreselectedPosition(bool softStop) { (void)softStop; }
    virtual void stopAtTop(bool softStop) { (void)softStop; }
};

}  // namespace USCI
