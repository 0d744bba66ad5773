#pragma once
// One watched input of the upper shaft security: its poller reports every
// change, which the context keeps and hands to the security.
#include <cstdint>
#include <memory>
#include <string>

#include "symi/cconfirmationtoken.h"
#include "uhdi/iinputpollercb.h"

class OMThread;

namespace UHD {
class CDigitalInputPoller;
}

namespace USSOM2 {

class CUpperShaftSecurity;

class CInputPollerContext : public UHDI::IInputPollerCB {
public:
    CInputPollerContext(const std::string& inputName, OMThread* thread, CUpperShaftSecurity* owner);
    ~CInputPollerContext() override;

    // Without the point there is no poller and nothing is reported.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void start();
    // The token is released when the poller has stopped for good.
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    void onInputChanged(uint32_t value) override;

    const std::string& getInputName() const { return inputName_; }
    int32_t getLastValue() const { return lastValue_; }
    bool hasPoller() const { return poller_ != nullptr; }

private:
    std::string inputName_;
    OMThread* thread_;
    uint32_t pollRate_ = 20;
    int32_t lastValue_ = 1;
    std::unique_ptr<UHD::CDigitalInputPoller> poller_;
    CUpperShaftSecurity* owner_;
};

}  // namespace USSOM2
