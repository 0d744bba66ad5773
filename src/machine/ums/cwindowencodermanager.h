#pragma once
// "UMS_WindowEncoderManager": the owner of the main shaft's encoder windows.
// It loads the named windows, turns the position point's callbacks into edge
// events on the main drive's thread, keeps the encoder's synchronisation, and
// offers position, direction and window lookups to the main drive.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "iopi/iinterruptcb.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "symi/cconfirmationtoken.h"

class OMThread;

namespace IOPI {
class IDigitalInput;
class IDigitalOutput;
class IMachinePosition;
}  // namespace IOPI

namespace UMS {

class CEncoder2Window;
class CManager2Encoder;
class CMinTimeCB;
class CPropagatePosParam;
class CSyncLostObserver;
class CSyncObserver;
class CWindow2Msg;
class CWindowData;

class CWindowEncoderManager : public IOPI::IInterruptCB,
                              public SERI::IComplexType,
                              public SERI::IComplexTypeFactory,
                              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kClassName = "UMS_WindowEncoderManager";

    // One per process (a second is fatal).
    explicit CWindowEncoderManager(OMThread* thread);
    ~CWindowEncoderManager() override;
    // The manager when asked with the thread it was made for, else none.
    static CWindowEncoderManager* getInstance(OMThread* thread);

    bool resolveRelations() { return true; }
    // Loads the configuration, prepares the optional probe output, makes the window data.
    bool readConfiguration();
    // Points, edges, synchronisation observers, windows and the message bridge.
    void initialize(SYMI::CConfirmationTokenPtr token);

    // The window of that name; an unknown name is traced and answers none.
    CManager2Encoder* getWindow(const std::string& name);
    // 0 standing, +1 forward, -1 backward.
    int32_t getDirection();
    bool getPosition(uint32_t& position);
    bool isDirectionInputSet();
    uint32_t getEncoderSize() const { return encoderSize_; }
    uint32_t getReactionTimeUs() const { return reactionTimeUs_; }
    bool isSynchronised() const { return synchronised_.load(std::memory_order_acquire); }
    int32_t getSpeedSetpoint() const { return speedSetpoint_; }
    void setSpeedSetpoint(int32_t rpm) { speedSetpoint_ = rpm; }
    void setMinTimeCB(CMinTimeCB* callback) { minTimeCB_ = callback; }
    OMThread* getThread() const { return thread_; }
    const std::map<std::string, CManager2Encoder*>& getWindows() const { return windows_; }
    CWindow2Msg* getWindow2Msg() const { return window2Msg_.get(); }

    // Fatal at or above the encoder size.
    CEncoder2Window* getEdge(uint32_t index);
    // Every active window learns its state from the position; from then on edges count.
    void synchronise(int32_t position, bool forward);
    // Blocks the main drive: exception, condition item 49, trace.
    void raiseSyncError();
    void registerInterruptOnEdge(int32_t edge);
    void unregisterInterruptOnEdge(int32_t edge);

    // The position point reports the position it reached with the direction;
    // a backward arrival at p crossed edge p + 1.
    void onInterruptData(int32_t position, bool forward) override;
    void onInterrupt() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
    // "UMS_Window2Encoder" and "UMS_Trigger2Encoder"; none for other names.
    SERI::IComplexType* create(const std::string& className) override;

private:
    void arm(uint32_t position, bool on);
    void dispatch(uint32_t edge, bool forward);

    OMThread* thread_;
    std::atomic<int32_t> speedSetpoint_{0};
    std::atomic<bool> synchronised_{false};
    uint32_t encoderSize_ = 10;
    uint32_t reactionTimeUs_ = 2300;
    std::map<std::string, CManager2Encoder*> windows_;
    std::vector<std::unique_ptr<CEncoder2Window>> edges_;
    std::vector<uint8_t> armed_;
    IOPI::IDigitalOutput* probe_ = nullptr;
    IOPI::IDigitalInput* direction_ = nullptr;
    IOPI::IDigitalInput* turning_ = nullptr;
    IOPI::IMachinePosition* position_ = nullptr;
    CMinTimeCB* minTimeCB_ = nullptr;
    std::unique_ptr<CSyncObserver> syncObserver_;
    std::unique_ptr<CSyncLostObserver> syncLostObserver_;
    std::unique_ptr<CPropagatePosParam> propagator_;
    std::unique_ptr<CWindow2Msg> window2Msg_;
    std::unique_ptr<CWindowData> windowData_;
};

}  // namespace UMS
