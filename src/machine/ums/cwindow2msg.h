#pragma once
// The main drive's side of the window messages: the one window callback that
// turns window events into CMsgUMSPositionWindowReached for the registered
// receivers, and serves their registration, minimum-time and speed-limit requests.
#include <set>
#include <string>

#include "ums/cwindowcb.h"
#include "umsi/cmsgumspositionregisterwindow.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace UMS {

class CWindow2Msg : public CWindowCB,
                    public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender,
                    public UMSI::CMsgUMSPositionRegisterWindow::CMsgUMSPositionRegisterWindowReceiver,
                    public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver,
                    public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedReceiver {
public:
    explicit CWindow2Msg(CWindowEncoderManager* manager);
    ~CWindow2Msg() override;

    void onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                  void* handle) override;
    void onMsgUMSPositionRegisterWindow(const UMSI::CMsgUMSPositionRegisterWindow& message) override;
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& message) override;
    void onMsgUMSPositionSetMaxSpeed(const UMSI::CMsgUMSPositionSetMaxSpeed& message) override;

    bool isWatching(const std::string& windowName) const { return watched_.count(windowName) != 0; }

private:
    std::set<std::string> watched_;
};

}  // namespace UMS
