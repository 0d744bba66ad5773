#pragma once
// A package's door to virtual functions: callbacks registered per function,
// fired by the function's key rule, and (for the one handler appointed by the
// user interface) audio feedback at most once per 50 ms.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace VFM {

class CKeyStateReflectorRegistry;
class CStateChangeTrigger;
class CStateObserverEntry;
class CVirtualFunctionDelegator;
class IAudioFeedback;
class IStateObserver;
class IVirtualFunctionCB;

enum : int16_t {
    VFMevTerminate_id = 1801,
    VFMevAudioFeedback_id = 1802,
};

// Events of the handler, each from a fixed pool named after its class.
class VFMevTerminate : public OMTypedEvent<VFMevTerminate, VFMevTerminate_id, MMU::CEventPool<8>> {};

class VFMevAudioFeedback : public OMTypedEvent<VFMevAudioFeedback, VFMevAudioFeedback_id, MMU::CEventPool<32>> {
public:
    explicit VFMevAudioFeedback(bool pressed) : pressed(pressed) {}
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
    // Built on a working thread, the handler receives the key-state and
    // virtual-function messages there; built elsewhere (a bare framework in a
    // unit test) it receives none and is fed through dispatchKeyState.
    explicit CKeyCodeHandler(OMThread* thread = nullptr);
    ~CKeyCodeHandler() override;

    // Fatal on the framework's main thread.
    bool startBehavior() override;

    // Both on the handler's own thread; a null callback is fatal.
    void registerVirtualFunction(int32_t functionId, IVirtualFunctionCB* callback);
    void unregisterVirtualFunction(IVirtualFunctionCB* callback);
    // The delegator of the callback's first registration here, else the one of
    // the function's map entry (created when needed); null when the function
    // has no entry or the callback belongs to another handler.
    CVirtualFunctionDelegator* getDelegator(int32_t functionId, IVirtualFunctionCB* callback);

    // A key went down or up: the key's registry lets its functions fire.
    void dispatchKeyState(uint16_t keyCode, bool pressed);
    // Whether the function's keys, by their last delivered states, are in its
    // active state (no map entry: false).
    bool isFunctionActive(int32_t functionId) const;
    // Replays a virtual function as a press or release of its one key.
    void replayVirtualFunction(int32_t functionId);
    // The registry of a new key code subscribes the handler to the key
    // (nothing without receivers); immediate brings a held key's key-down at once.
    void subscribeKeyCode(uint16_t keyCode, bool immediate);
    bool hasReceivers() const { return receivers_ != nullptr; }

    // State observers: entry and exit strictly alternating, starting with an entry.
    bool registerStateObserver(int32_t enterFunctionId, int32_t exitFunctionId, IStateObserver* observer);
    bool unregisterStateObserver(int32_t enterFunctionId, int32_t exitFunctionId, IStateObserver* observer);

    // A null feedback is fatal; this handler becomes the audio handler.
    void setAudioFeedback(IAudioFeedback* feedback);
    void clearAudioFeedback();
    // Any thread: asks the audio handler for feedback, dropped while one is pending.
    static void requestAudioFeedback(bool pressed);
    static bool isReady() { return true; }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(NotStarted)); }
    size_t getDelegatorCount() const { return delegators_.size(); }

private:
    class CReceivers;
    void playFeedback(VFMevAudioFeedback& event);

    IAudioFeedback* audioFeedback_ = nullptr;
    std::map<IStateObserver*, CStateObserverEntry*> stateObservers_;
    std::vector<CStateChangeTrigger*> triggers_;
    std::unique_ptr<CReceivers> receivers_;
    std::vector<CVirtualFunctionDelegator*> delegators_;
    std::map<uint16_t, CKeyStateReflectorRegistry*> registries_;
    OMStatechartOf<CKeyCodeHandler> chart_{this, "CKeyCodeHandler"};
};

}  // namespace VFM
