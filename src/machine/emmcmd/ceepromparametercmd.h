#pragma once
// Base of the EEPROM parameter commands: refuses a name outside the parameter
// catalogue ("Invalid ParamName: ") or outside the module's list (" is not in
// module-parameter list"), else starts the exchange and succeeds when the
// parameter's change is published within 500 ms.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "emmcmd/imoduleeepromparameters.h"
#include "pari/cmsgparparameterchanged.h"

namespace EMMCmd {

class CEepromParameterCmd : public CMDI::ICmd {
public:
    static constexpr int32_t kTimeoutMs = 500;

    ~CEepromParameterCmd() override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;

protected:
    // requestRead or requestWrite.
    virtual bool request(IModuleEepromParameters& parameters) = 0;

    std::string paramName_;

private:
    class CChangeReceiver : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        explicit CChangeReceiver(CEepromParameterCmd* command) : command_(command) {}
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    private:
        CEepromParameterCmd* command_;
    };

    void onParameterChanged(const PARI::CMsgPARParameterChanged& message);
    void stopWaiting();

    std::unique_ptr<CChangeReceiver> changes_;
    int32_t id_ = -1;
};

}  // namespace EMMCmd
