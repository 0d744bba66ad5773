#pragma once
// What the security's check commands share: they succeed when the last value of
// their flag is the wanted one, at once or when it arrives. "TimeoutMs" 0 does
// not wait, a negative one waits without limit.
#include <cstdint>

#include "cmdi/icmd.h"

namespace USSI {

class CCmdUSSCheckFlag : public CMDI::ICmd {
public:
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    // A value of the flag as it arrives, on the session's thread.
    void onValue(bool value);

protected:
    // "TimeoutMs" and the wanted flag under the given name.
    void describeCheck(SERI::ISerContext& context, const char* flagName);
    virtual bool lastValue() const = 0;
    // Starts or stops hearing the flag's message.
    virtual void listen(bool on) = 0;

private:
    int32_t timeoutMs_ = 0;
    bool wanted_ = false;
};

}  // namespace USSI
