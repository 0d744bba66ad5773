#pragma once
// Binds UI actions to virtual functions, so that a machine key performs an action as a button
// does. Added bindings belong to a sub-application; a repeatable one acts at the press and again
// every interval until its release function is reported. Pushed bindings belong to windows: per
// function a stack whose top binding alone is enabled. While the machine is locked only function
// 41 reaches the bindings.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "uici/iuiaction.h"
#include "uici/iuireactive.h"
#include "vfm/ivirtualfunctioncb.h"

namespace VFM {
class CKeyCodeHandler;
}

namespace UICUtil {

class CUIVFMActionDelegator : public UICI::IUIReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr uint32_t kTickMs = 100;
    static constexpr int32_t kUnlockedFunction = 41;

    class CActionDelegator;

    // The registration of one function id at the key-code handler, while it lives.
    class CVirtualFunctionAdapter : public VFM::IVirtualFunctionCB {
    public:
        // A null delegator or handler is fatal.
        CVirtualFunctionAdapter(int32_t functionId, CActionDelegator* delegator, VFM::CKeyCodeHandler* handler);
        ~CVirtualFunctionAdapter() override;
        CVirtualFunctionAdapter(const CVirtualFunctionAdapter&) = delete;
        CVirtualFunctionAdapter& operator=(const CVirtualFunctionAdapter&) = delete;

        bool execute() override;
        int32_t getDelegatorIndex() override { return handlerIndex_; }
        void setDelegatorIndex(int32_t index) override { handlerIndex_ = index; }

    private:
        int32_t handlerIndex_ = 0;
        int32_t functionId_;
        CActionDelegator* delegator_;
        VFM::CKeyCodeHandler* handler_;
    };

    // One binding; the action is retained while it lives.
    class CActionDelegator {
    public:
        // A null handler or action is fatal.
        CActionDelegator(VFM::CKeyCodeHandler* handler, int32_t functionId, UICI::IUIAction* action);
        // Repeatable: an interval of 0 is fatal.
        CActionDelegator(VFM::CKeyCodeHandler* handler, int32_t functionId, int32_t releaseId, uint32_t intervalMs,
                         UICI::IUIAction* action);
        ~CActionDelegator();
        CActionDelegator(const CActionDelegator&) = delete;
        CActionDelegator& operator=(const CActionDelegator&) = delete;

        void onFunction(int32_t id);
        void tick(uint32_t elapsedMs);
        // The timer that ticks the binding: woken when a repetition starts.
        void setTicks(MSGI::CMsgTimer::CMsgTimerReceiver* ticks) { ticks_ = ticks; }
        void setEnabled(bool enabled) { enabled_ = enabled; }
        bool isEnabled() const { return enabled_; }
        int32_t getFunctionId() const { return functionId_; }
        uint32_t countdown() const { return countdown_; }

    private:
        bool enabled_ = true;
        uint32_t intervalMs_ = 0;
        uint32_t countdown_ = 0;
        int32_t functionId_;
        int32_t releaseId_ = -1;
        std::vector<CVirtualFunctionAdapter*> adapters_;
        UICI::IUIAction* action_;
        MSGI::CMsgTimer::CMsgTimerReceiver* ticks_ = nullptr;
    };

    // The pushed bindings of one function id; the top one alone is enabled by push and pop.
    class CActionDelegatorStack {
    public:
        CActionDelegatorStack(VFM::CKeyCodeHandler* handler, int32_t functionId)
            : functionId_(functionId), handler_(handler) {}
        ~CActionDelegatorStack();
        CActionDelegatorStack(const CActionDelegatorStack&) = delete;
        CActionDelegatorStack& operator=(const CActionDelegatorStack&) = delete;

        void push(UICI::IUIAction* action);
        void pushRepeatable(int32_t releaseId, uint32_t intervalMs, UICI::IUIAction* action);
        void pop();
        void setEnabled(bool enabled);

        const std::vector<CActionDelegator*>& bindings() const { return stack_; }

    private:
        void pushBinding(CActionDelegator* binding);

        std::vector<CActionDelegator*> stack_;  // top last
        int32_t functionId_;
        VFM::CKeyCodeHandler* handler_;
    };

    // Actions that push or pop a window's binding when performed (a null delegator or action is fatal).
    class CActionPushAction : public UICI::IUIAction {
    public:
        CActionPushAction(CUIVFMActionDelegator* delegator, int32_t functionId, UICI::IUIAction* action);
        ~CActionPushAction() override;
        void performWithValue(float value) override;

    private:
        CUIVFMActionDelegator* delegator_;
        int32_t functionId_;
        UICI::IUIAction* action_;
    };

    class CActionPushRepeatableAction : public UICI::IUIAction {
    public:
        CActionPushRepeatableAction(CUIVFMActionDelegator* delegator, int32_t functionId, int32_t releaseId,
                                    uint32_t intervalMs, UICI::IUIAction* action);
        ~CActionPushRepeatableAction() override;
        void performWithValue(float value) override;

    private:
        CUIVFMActionDelegator* delegator_;
        int32_t functionId_;
        int32_t releaseId_;
        uint32_t intervalMs_;
        UICI::IUIAction* action_;
    };

    class CActionPopAction : public UICI::IUIAction {
    public:
        CActionPopAction(CUIVFMActionDelegator* delegator, int32_t functionId);
        void performWithValue(float value) override;

    private:
        CUIVFMActionDelegator* delegator_;
        int32_t functionId_;
    };

    explicit CUIVFMActionDelegator(OMThread* thread = nullptr);
    ~CUIVFMActionDelegator() override;

    void addAction(int32_t functionId, UICI::IUIAction* action);
    void addRepeatableAction(int32_t functionId, int32_t releaseId, uint32_t intervalMs, UICI::IUIAction* action);
    void removeActions(int32_t functionId);
    void pushAction(int32_t functionId, UICI::IUIAction* action);
    void pushRepeatableAction(int32_t functionId, int32_t releaseId, uint32_t intervalMs, UICI::IUIAction* action);
    void popAction(int32_t functionId);
    // Every added binding and the top binding of every stack.
    void setEnabled(bool enabled);

    // New actions with no reference taken.
    UICI::IUIAction* createPushAction(int32_t functionId, UICI::IUIAction* action);
    UICI::IUIAction* createPushRepeatableAction(int32_t functionId, int32_t releaseId, uint32_t intervalMs,
                                                UICI::IUIAction* action);
    UICI::IUIAction* createPopAction(int32_t functionId);

    // Makes the key-code handler; on the UI thread, where its key receivers then live.
    bool create() override;
    // Attaches the handler to the same thread and starts it too.
    bool attachThread(OMThread* thread) override;
    bool isStarted() const;

    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    VFM::CKeyCodeHandler* keyCodeHandler() const { return keyCodeHandler_; }
    const std::list<CActionDelegator*>& addedBindings() const { return added_; }
    // Null when the function never had a stack.
    const CActionDelegatorStack* stack(int32_t functionId) const;

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    CActionDelegatorStack& stackOf(int32_t functionId);
    void deleteBindings();
    // The timer rests while no added binding repeats.
    void restWhileNoneRepeats();

    std::list<CActionDelegator*> added_;
    std::map<int32_t, CActionDelegatorStack*> stacks_;
    VFM::CKeyCodeHandler* keyCodeHandler_ = nullptr;
};

}  // namespace UICUtil
