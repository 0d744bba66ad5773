#pragma once
// A client of the main drive's windows: registers on windows by name and is
// told on every entry and exit, with the window's time at the current speed
// setpoint and the handle it registered with.
#include <cstdint>
#include <string>

namespace UMS {

class CManager2Encoder;
class CWindowEncoderManager;

class CWindowCB {
public:
    virtual ~CWindowCB() = default;
    virtual void onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                          void* handle) = 0;

    void setManager(CWindowEncoderManager* manager) { manager_ = manager; }
    CWindowEncoderManager* getManager() const { return manager_; }

    // Registers (enable) or removes this callback on the window; answers the
    // window when registered. An unknown name (traced by the lookup) answers
    // none and changes nothing. Without a manager: fatal.
    CManager2Encoder* registerWindow(const std::string& windowName, bool enable, bool notifyNow, void* handle);
    CManager2Encoder* registerWindow(CManager2Encoder* window, bool enable, bool notifyNow, void* handle);
    void setMaxSpeed(const std::string& windowName, uint32_t rpm, bool useBrake);
    void setMinWindowTime(const std::string& windowName, uint32_t timeUs, bool useBrake);

private:
    CManager2Encoder* find(const std::string& windowName);

    CWindowEncoderManager* manager_ = nullptr;
};

}  // namespace UMS
