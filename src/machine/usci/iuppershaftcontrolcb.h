#pragma once
// The owner of a strategy is told through this interface, on the strategy's
// thread, when the main shaft started or stopped under the strategy.
namespace USCI {

class IUpperShaftControlCB {
public:
    virtual ~IUpperShaftControlCB() = 0;
    virtual void notifyMachineStarted() {}
    // softStop: the stop was a soft stop.
    virtual void notifyMachineStopped(bool softStop) { (void)softStop; }
};

inline IUpperShaftControlCB::~IUpperShaftControlCB() = default;

}  // namespace USCI
