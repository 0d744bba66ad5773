#pragma once
// The needle-bar clutch's subsystem manager ("NBC"): owns the clutch.
#include <memory>

#include "nbci/ineedlebarclutchmgr.h"

namespace NBCOM3 {

class CNeedleBarClutch;

class CNeedleBarClutchMGR : public NBCI::INeedleBarClutchMGR {
public:
    CNeedleBarClutchMGR();
    ~CNeedleBarClutchMGR() override;

    void doCreateSubSystem() override;
    // True with a published persistence manager and the magnet statechart made.
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doTerminate() override;

    CNeedleBarClutch* getClutch() const { return clutch_.get(); }

private:
    std::unique_ptr<CNeedleBarClutch> clutch_;
};

}  // namespace NBCOM3
