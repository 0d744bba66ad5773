#pragma once
// "CCmdEMMModuleMoveParametersToVariable": writes the move parameters of the design's
// first drive-speed item into the named variables.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "emmcmd/imodulemoveparameters.h"

namespace EMMCmd {

class CCmdEMMModuleMoveParametersToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMModuleMoveParametersToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;

private:
    std::string driveSpeed_;
    std::string efRelease_;
    std::string useExtMoveCmd_;
    std::string rampSetId_;
    std::unique_ptr<IModuleMoveParameters> parameters_;
};

}  // namespace EMMCmd
