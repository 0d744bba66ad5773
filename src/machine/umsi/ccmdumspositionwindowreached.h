#pragma once
// "CCmdUMSPositionWindowReached": waits for a message of "WindowName" with
// "InWindow" and, unless "Direction" is 0, that direction. "TimeoutMs" 0 judges
// the first message, a positive value waits at most that long, a negative one
// without limit.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "umsi/twindowcmdreceiver.h"

namespace UMSI {

class CCmdUMSPositionWindowReached : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSPositionWindowReached";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onWindowMessage(const CMsgUMSPositionWindowReached& message);

private:
    std::string windowName_;
    bool inWindow_ = false;
    int32_t direction_ = 0;
    int32_t timeoutMs_ = 0;
    std::unique_ptr<TWindowCmdReceiver<CCmdUMSPositionWindowReached>> receiver_;
};

}  // namespace UMSI
