#pragma once
// "CCmdEMMGetFirmwareVersion": asks the module for its firmware version ('I')
// and succeeds when it is the version in the header of the firmware file
// ("FileName" in "FileLocation"); then publishes EBY_MODULE_APPLICATIONVERSION
// as "V" and the version.
#include <memory>
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"

namespace SERI {
class CTextFileInput;
}

namespace EMMCmdNG {

class CCmdEMMGetFirmwareVersion : public EMMCmd::CModuleExchangeCmd,
                                  public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdEMMGetFirmwareVersion";
    static constexpr int32_t kApplicationVersion = PARI::EBY_MODULE_APPLICATIONVERSION;
    static void registerCreator();

    CCmdEMMGetFirmwareVersion();
    ~CCmdEMMGetFirmwareVersion() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;

protected:
    void onReply(const std::string& answer) override;

private:
    std::string fileName_;
    std::string fileLocation_;
    std::unique_ptr<SERI::CTextFileInput> file_;
};

}  // namespace EMMCmdNG
