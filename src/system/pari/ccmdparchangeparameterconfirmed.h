#pragma once
// "CCmdPARChangeParameterConfirmed": asks the owner of "ParamName" to take
// "ParamValue" and waits until the parameter is announced with it ("TimeoutMs":
// 0 no waiting, above 0 the longest wait, below 0 no limit).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"

namespace PARI {

class CCmdPARChangeParameterConfirmed : public CMDI::ICmd, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdPARChangeParameterConfirmed";
    static void registerCreator();

    // Hands the announcements of the command's id to the command.
    class CParamReceiver : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // Fatal without an owner.
        explicit CParamReceiver(CCmdPARChangeParameterConfirmed* owner);
        void onMsgPARParameterChanged(const CMsgPARParameterChanged& message) override;

    private:
        CCmdPARChangeParameterConfirmed* owner_;
    };

    CCmdPARChangeParameterConfirmed() = default;
    ~CCmdPARChangeParameterConfirmed() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // "ParamName" as the catalogue name of the id ("UNDEF" for none).
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

    bool isFulfilled(const MMU::CRcPtrConst<CParameter>& published) const;
    void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    int32_t timeoutMs_ = 0;
    std::string paramName_;
    CVariantPtr value_;
    int32_t paramId_ = -1;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
