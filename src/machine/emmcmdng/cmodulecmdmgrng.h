#pragma once
// The module command manager of this machine generation: makes the machine-side
// hoop and the module helpers (command creator, EEPROM parameters, hoop state)
// and the machine-side design for the embroidery manager.
#include "emmcmd/cmodulecmdmgr.h"

namespace EMMCmdNG {

class CModuleCmdMgrNG : public EMMCmd::CModuleCmdMgr {
public:
    // Deletes the hoop state, the module position, the move request builder and
    // the parameter access.
    ~CModuleCmdMgrNG() override;

    // The design stays this manager's; deleteHelpers deletes it (and withdraws it
    // when it is the published one).
    EBYI::IEbyDesign* createEbyDesign(OMThread* thread) override;
    EBYI::IEbyHoop* createEbyHoop() override;
    std::string getRefusalOfHoopPosition(int32_t x, int32_t y) override;
    void createHelpers() override;
    void deleteHelpers() override;

private:
    EBYI::IEbyDesign* design_ = nullptr;
};

}  // namespace EMMCmdNG
