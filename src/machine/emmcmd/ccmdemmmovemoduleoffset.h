#pragma once
// "CCmdEMMMoveModuleOffset": sets new correction offsets ("OffsetX", "OffsetY")
// by a move 'D' that keeps the hoop's place; time-out 1000 ms.
#include <cstdint>
#include <memory>
#include <string>

#include "emmcmd/cmdstate.h"
#include "emmcmd/cmoduleexchangecmd.h"
#include "emmcmd/imovemoduleoffset.h"

namespace EMMCmd {

class CCmdEMMMoveModuleOffset : public CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMMoveModuleOffset";
    static constexpr int32_t kTimeoutMs = 1000;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override;
    void onCancel() override;

protected:
    void onReply(const std::string& answer) override;

private:
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    std::unique_ptr<IMoveModuleOffset> move_;
};

}  // namespace EMMCmd
