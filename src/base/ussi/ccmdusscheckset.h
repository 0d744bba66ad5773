#pragma once
// "CCmdUSSCheckSet": succeeds when the last "Activate" of CMsgUSSSet is the wanted one, at
// once or when it arrives. "TimeoutMs" 0 does not wait, a negative one waits without limit.
#include <memory>

#include "ussi/ccmdusscheckflag.h"
#include "ussi/cmsgussset.h"

namespace USSI {

class CCmdUSSCheckSet : public CCmdUSSCheckFlag {
public:
    static constexpr const char* kClassName = "CCmdUSSCheckSet";
    static void registerCreator();

    class CValueReceiver : public CMsgUSSSet::CMsgUSSSetReceiver {
    public:
        explicit CValueReceiver(CCmdUSSCheckSet* command) : command_(command) { detachFromChannel(); }
        void onMsgUSSSet(const CMsgUSSSet& message) override { command_->onValue(message.getActivate()); }

    private:
        CCmdUSSCheckSet* command_;
    };

    ~CCmdUSSCheckSet() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override { describeCheck(context, "Activate"); }

protected:
    bool lastValue() const override { return CMsgUSSSet::getLastActivate(); }
    void listen(bool on) override;

private:
    std::unique_ptr<CValueReceiver> receiver_;
};

}  // namespace USSI
