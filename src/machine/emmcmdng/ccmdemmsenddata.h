#pragma once
// "CCmdEMMSendData": sends the low bytes of "Data" but the last and succeeds
// when the one answer byte equals the low byte of the last value.
#include <cstdint>
#include <string>
#include <vector>

#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CCmdEMMSendData : public EMMCmd::CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMSendData";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // An empty "Data" fails at once.
    void execute() override;

protected:
    void onReply(const std::string& answer) override;

private:
    std::vector<uint32_t> data_;
    int32_t timeoutMs_ = 1;
    std::string expected_;
};

}  // namespace EMMCmdNG
