#pragma once
// A package's door to virtual functions: callbacks registered per function,
// fired by the function's key rule, and (for the one handler appointed by the
// user interface) audio feedback at most once per 50 ms.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/omevent.h"
#include "framework/omreactive.h"

class OMTimeout;

namespace VFM {

class CKeyStateReflectorRegistry;
class CVirtualFunctionDelegator;
class IAudioFeedback;
class IVirtualFunctionCB;

enum : int16_t {
    VFMevTerminate_id = 1801,
    VFMevAudioFeedback_id = 1802,
};

// Events of the handler, each from a fixed pool named after its class.
class VFMevTerminate : public OMEvent {
public:
    VFMevTerminate();
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
};

class VFMevAudioFeedback : public OMEvent {
public:
    explicit VFMevAudioFeedback(bool pressed);
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    // Events taken from the pool and not yet given back.
    static uint32_t getInUseCount();

    bool pressed;
};

class CKeyCodeHandler : public OMReactive {
public:
    enum EState {
        NotStarted,
        AudioIdle,   // HandlingKeyCode / audioIdle
        AudioSound,  // HandlingKeyCode / audioSound
        Terminated,  // the final state
    };
    static constexpr int32_t kAudioPauseMs = 50;

    // thread null: the framework's main thread, on which the statechart cannot start.
    explicit CKeyCodeHandler(OMThread* thread = nullptr);
    ~CKeyCodeHandler() override;

    // Fatal on the framework's main thread.
    bool startBehavior() override;
    bool forgetTimeout(OMTimeout* timeout) override;

    // Both on the handler's own thread; a null callback is fatal.
    void registerVirtualFunction(int32_t functionId, IVirtualFunctionCB* callback);
    void unregisterVirtualFunction(IVirtualFunctionCB* callback);
    // The delegator of the callback's first registration here, else the one of
    // the function's map entry (created when needed); null when the function
    // has no entry or the callback belongs to another handler.
    CVirtualFunctionDelegator* getDelegator(int32_t functionId, IVirtualFunctionCB* callback);

    // A key went down or up: the key's registry lets its functions fire.
    void dispatchKeyState(uint16_t keyCode, bool pressed);

    // A null feedback is fatal; this handler becomes the audio handler.
    void setAudioFeedback(IAudioFeedback* feedback);
    void clearAudioFeedback();
    // Any thread: asks the audio handler for feedback, dropped while one is pending.
    static void requestAudioFeedback(bool pressed);
    static bool isReady() { return true; }

    EState getState() const { return state_.load(); }
    size_t getDelegatorCount() const { return delegators_.size(); }

protected:
    void rootStateEnterDefault() override;
    int rootStateDispatch() override;

private:
    IAudioFeedback* audioFeedback_ = nullptr;
    std::vector<CVirtualFunctionDelegator*> delegators_;
    std::map<uint16_t, CKeyStateReflectorRegistry*> registries_;
    std::atomic<EState> state_{NotStarted};
    OMTimeout* audioTimeout_ = nullptr;
};

}  // namespace VFM
