#pragma once
// Keeps the power-down callbacks; both operations only queue and may be called from any thread.
namespace PDOI {

class IPowerDownCB;

class IPowerDownObserver {
public:
    virtual ~IPowerDownObserver() = default;
    virtual bool registerPowerDown(IPowerDownCB* callback) = 0;
    virtual bool unregisterPowerDown(IPowerDownCB* callback) = 0;
};

}  // namespace PDOI
