#pragma once
// "CCmdEMMSendDataWaitAcknowledge": sends "DataToSend" unchanged and succeeds
// when the one answer byte is the acknowledge 0x06; fails on any other byte and
// after "TimeoutMs" without an answer.
#include <cstdint>
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmd {

class CCmdEMMSendDataWaitAcknowledge : public CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMSendDataWaitAcknowledge";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

protected:
    void onReply(const std::string& answer) override;

private:
    std::string dataToSend_;
    int32_t timeoutMs_ = 1;
};

}  // namespace EMMCmd
