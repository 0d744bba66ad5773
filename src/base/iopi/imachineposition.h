#pragma once
// The main-shaft position (encoder).
#include <cstdint>

#include "iopi/iiopoint.h"

class OMThread;

namespace IOPI {

class IInterruptCB;

class IMachinePosition : public virtual IIOPoint {
public:
    virtual bool getPosition(int32_t& position) = 0;
    virtual bool isPositionValid(bool& valid) = 0;
    // Arms the position callback for one position; fatal outside the point's range.
    virtual bool enablePositionEvent(int32_t position) = 0;
    // Told through onInterruptData(position, forwards) whenever the shaft passes
    // an armed position.
    virtual bool setPositionCB(IInterruptCB* callback) = 0;
    // The callback told when synchronisation is lost; false when the point does
    // not support it.
    virtual bool setSyncLostCB(IInterruptCB*) { return false; }
    // Calls callback's onInterruptData(current position, true) before it returns.
    virtual bool queryPosition(IInterruptCB* callback) = 0;
    // The thread of the client that receives the callbacks.
    virtual void setCallbackThread(OMThread* thread) = 0;
    virtual bool disablePositionEvent(int32_t position) = 0;

    // Null for null and for a point of another kind.
    static IMachinePosition* fromIOPoint(IIOPoint* point) { return dynamic_cast<IMachinePosition*>(point); }
};

}  // namespace IOPI
