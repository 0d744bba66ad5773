#pragma once
// "CCmdEMMSendDataWaitResponse": sends "DataToSend" unchanged and succeeds when
// the answer of as many bytes as "Response" has equals it byte for byte; fails
// otherwise and after "TimeoutMs" without an answer.
#include <cstdint>
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmd {

class CCmdEMMSendDataWaitResponse : public CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMSendDataWaitResponse";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

protected:
    void onReply(const std::string& answer) override;

private:
    std::string dataToSend_;
    std::string response_;
    int32_t timeoutMs_ = 1;
};

}  // namespace EMMCmd
