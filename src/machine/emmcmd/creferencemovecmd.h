#pragma once
// Base of the reference and hoop moves: gets its move object in prepare, starts
// the move in execute, feeds each answer to it and fails on the one time-out
// with the text of the state it waits in. The move object goes with a cancel
// and with the command.
#include <cstdint>
#include <memory>
#include <string>

#include "emmcmd/cmdstate.h"
#include "emmcmd/cmoduleexchangecmd.h"
#include "emmcmd/imovemoduletoreferenceposition.h"

namespace EMMCmd {

class CReferenceMoveCmd : public CModuleExchangeCmd {
public:
    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onTimeout() override;

protected:
    // Starts the move through the object.
    virtual ECmdState startMove(IMoveModuleToReferencePosition& move) = 0;
    // The level of "Move module failed: coordinates are invalid!".
    virtual int32_t invalidCoordinatesLevel() const;
    void onReply(const std::string& answer) override;

    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    int32_t timeoutMs_ = 0;

private:
    std::unique_ptr<IMoveModuleToReferencePosition> move_;
    ECmdState state_ = eFailed;
};

}  // namespace EMMCmd
