#pragma once
// "CCmdEMMExtMoveModuleToReferencePosition": the extended move 'M' (X, Y, 0,
// "RampSetId", 1) to a hoop position; nothing is sent when the hoop stands there already.
#include <cstdint>

#include "emmcmd/creferencemovecmd.h"

namespace EMMCmd {

class CCmdEMMExtMoveModuleToReferencePosition : public CReferenceMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMExtMoveModuleToReferencePosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    ECmdState startMove(IMoveModuleToReferencePosition& move) override;

private:
    int32_t rampSetId_ = 0;
};

}  // namespace EMMCmd
