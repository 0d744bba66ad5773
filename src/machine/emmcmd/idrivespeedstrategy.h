#pragma once
// A ramp strategy of the module: lead time and move time of one axis move.
// Each strategy is a stored object whose one attribute "CEmmDriveSpeedConfig"
// holds its configuration.
#include <cstdint>

#include "emmcmd/cdrivespeedstrategyconfig.h"
#include "seri/icomplextype.h"

namespace EMMCmd {

class CEfSignalUtility;

class IDriveSpeedStrategy : public SERI::IComplexType {
public:
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // The configured cubic (x: the item's lead-time input and direction correction).
    virtual double getLeadTimeMs(double x, CEfSignalUtility& utility);
    int32_t getMoveTimeMs(double distance, CEfSignalUtility& utility);

    CDriveSpeedStrategyConfig& getConfig() { return config_; }

private:
    CDriveSpeedStrategyConfig config_;
    uint16_t id_ = 1;
};

}  // namespace EMMCmd
