#pragma once
// "CCmdEMMExtMoveModuleDriveRunning": the extended move 'M' (X, Y, 0, "RampSetId", 1)
// while the main drive runs.
#include <cstdint>

#include "emmcmd/cdriverunningmovecmd.h"

namespace EMMCmd {

class CCmdEMMExtMoveModuleDriveRunning : public CDriveRunningMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMExtMoveModuleDriveRunning";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    ECmdState startMove(IMoveModuleDriveRunning& move) override;

private:
    int32_t rampSetId_ = 0;
};

}  // namespace EMMCmd
