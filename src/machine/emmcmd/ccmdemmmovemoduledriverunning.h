#pragma once
// "CCmdEMMMoveModuleDriveRunning": the move 'D' (X, Y) while the main drive runs.
#include <cstdint>

#include "emmcmd/cdriverunningmovecmd.h"

namespace EMMCmd {

class CCmdEMMMoveModuleDriveRunning : public CDriveRunningMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMMoveModuleDriveRunning";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    ECmdState startMove(IMoveModuleDriveRunning& move) override;
};

}  // namespace EMMCmd
