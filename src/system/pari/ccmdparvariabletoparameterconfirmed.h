#pragma once
// "CCmdPARVariableToParameterConfirmed": asks the owner of "ParamName" to take
// the session variable "Variable" (through a 32-bit float, in the parameter's
// type) and waits until the parameter is announced with it ("TimeoutMs" as in
// CCmdPARChangeParameterConfirmed).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace PARI {

class CCmdPARVariableToParameterConfirmed : public CMDI::ICmd,
                                            public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToParameterConfirmed";
    static void registerCreator();

    // Hands the announcements of the command's id to the command.
    class CParamReceiver : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // Fatal without an owner.
        explicit CParamReceiver(CCmdPARVariableToParameterConfirmed* owner);
        void onMsgPARParameterChanged(const CMsgPARParameterChanged& message) override;

    private:
        CCmdPARVariableToParameterConfirmed* owner_;
    };

    CCmdPARVariableToParameterConfirmed() = default;
    ~CCmdPARVariableToParameterConfirmed() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& published) const;
    void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    void finish(bool successful);

    int32_t timeoutMs_ = 0;
    std::string paramName_;
    std::string variable_;
    int32_t paramId_ = -1;
    // The value sent by the running start.
    CVariantPtr value_;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
