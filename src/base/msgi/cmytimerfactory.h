#pragma once
// The framework's tick-timer factory of this system: the framework tick also
// counts down the message timers. Installed by a static initialiser.
#include <cstdint>

#include "framework/iexfticktimerfactory.h"

namespace MSGI {

class CMyTimerFactory : public IExfTickTimerFactory {
public:
    CMyTimerFactory();
    ~CMyTimerFactory() override = default;

    OMOSTimer* createRealTimeTimer(int32_t tickMs, OMTickCallback callback, void* parameter) override;
    // The simulated-time model is not used: fatal.
    OMOSTimer* createSimulatedTimer(OMTickCallback callback, void* parameter) override;

    static CMyTimerFactory& instance();

private:
    static void onTick(void* parameter);

    OMTickCallback callback_ = nullptr;
    void* parameter_ = nullptr;
};

}  // namespace MSGI
