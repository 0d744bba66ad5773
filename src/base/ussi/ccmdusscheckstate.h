#pragma once
// "CCmdUSSCheckState": succeeds when the last "Active" of CMsgUSSState is the wanted one, at
// once or when it arrives. "TimeoutMs" 0 does not wait, a negative one waits without limit.
#include <memory>

#include "ussi/ccmdusscheckflag.h"
#include "ussi/cmsgussstate.h"

namespace USSI {

class CCmdUSSCheckState : public CCmdUSSCheckFlag {
public:
    static constexpr const char* kClassName = "CCmdUSSCheckState";
    static void registerCreator();

    class CValueReceiver : public CMsgUSSState::CMsgUSSStateReceiver {
    public:
        explicit CValueReceiver(CCmdUSSCheckState* command) : command_(command) { detachFromChannel(); }
        void onMsgUSSState(const CMsgUSSState& message) override { command_->onValue(message.getActive()); }

    private:
        CCmdUSSCheckState* command_;
    };

    ~CCmdUSSCheckState() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override { describeCheck(context, "Active"); }

protected:
    bool lastValue() const override { return CMsgUSSState::getLastActive(); }
    void listen(bool on) override;

private:
    std::unique_ptr<CValueReceiver> receiver_;
};

}  // namespace USSI
