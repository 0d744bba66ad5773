#pragma once
// "CCmdEMMMoveModuleToReferencePosition": the move 'D' to ("PositionX", "PositionY"),
// hoop coordinates when "IsHoopMove" is set; nothing is sent when the hoop
// stands there already.
#include <cstdint>

#include "emmcmd/creferencemovecmd.h"

namespace EMMCmd {

class CCmdEMMMoveModuleToReferencePosition : public CReferenceMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMMoveModuleToReferencePosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    ECmdState startMove(IMoveModuleToReferencePosition& move) override;
    int32_t invalidCoordinatesLevel() const override;

private:
    bool isHoopMove_ = false;
};

}  // namespace EMMCmd
