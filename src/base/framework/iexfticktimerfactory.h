#pragma once
// Creates the periodic timer that drives the framework's clock.
#include <cstdint>

class OMOSTimer;

using OMTickCallback = void (*)(void* parameter);

class IExfTickTimerFactory {
public:
    virtual ~IExfTickTimerFactory() = default;
    virtual OMOSTimer* createRealTimeTimer(int32_t tickMs, OMTickCallback callback, void* parameter) = 0;
    virtual OMOSTimer* createSimulatedTimer(OMTickCallback callback, void* parameter) = 0;
};
