#pragma once
// "CCmdEMMMoveModuleToHoopPosition": the move 'D' to a hoop position, always.
#include <cstdint>

#include "emmcmd/creferencemovecmd.h"

namespace EMMCmd {

class CCmdEMMMoveModuleToHoopPosition : public CReferenceMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMMoveModuleToHoopPosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    ECmdState startMove(IMoveModuleToReferencePosition& move) override;
};

}  // namespace EMMCmd
