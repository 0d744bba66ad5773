#pragma once
// Asks a running engine operation to stop.

namespace UEPI {

class IUepStopWorkCB {
public:
    virtual ~IUepStopWorkCB() = default;
    virtual void stopWork() {}
};

}  // namespace UEPI
