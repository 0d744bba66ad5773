#pragma once
// "CCmdPARParameterToVariable": copies the value of the reference "ParamName"
// ("NAME" or "NAME::LAYER") into the session variable "Variable"; with
// "UpdatePermanently" also every later announcement, until cancelled.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/parcmdsupport.h"

namespace PARI {

class CCmdPARParameterToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARParameterToVariable";
    static void registerCreator();
    using CParamReceiver = TParameterChangedReceiver<CCmdPARParameterToVariable>;

    CCmdPARParameterToVariable() = default;
    ~CCmdPARParameterToVariable() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the reference.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    // Deletes the receiver, which ends the updates.
    void onCancel() override;

    void onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);

private:
    // The number of the referenced layer, or false when there is none.
    bool valueOf(const MMU::CRcPtrConst<CParameter>& parameter, double& x) const;
    void listen();

    std::string paramName_;
    std::string variable_;
    bool updatePermanently_ = false;
    int32_t paramId_ = -1;
    int32_t layer_ = CParameter::TEMP;
    CParamReceiver* receiver_ = nullptr;
};

}  // namespace PARI
