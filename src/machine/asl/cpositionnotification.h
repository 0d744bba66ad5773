#pragma once
// Watches one named main-shaft window while active and tells its callback,
// on the sending thread, each time the shaft enters it.
#include <cstdint>
#include <string>

#include "umsi/cmsgumspositionwindowreached.h"

namespace ASL {

class IPositionNotificationCB;

class CPositionNotification : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    CPositionNotification(IPositionNotificationCB* callback, uint16_t id, const std::string& windowName);

    bool resolveRelations() { return true; }
    // Joins the window (minimum window time 0); deactivate leaves it.
    void activate();
    void deactivate();

    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

    uint16_t getId() const { return id_; }
    const std::string& getWindowName() const { return windowName_; }

private:
    IPositionNotificationCB* callback_;
    uint16_t id_;
    std::string windowName_;
};

}  // namespace ASL
