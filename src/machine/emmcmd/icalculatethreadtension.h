#pragma once
// The thread tension of every planned stitch, and the release angle and thread
// usage by stitch length ("EMM_CalculateThreadTension").
#include <cstdint>

#include "emmcmd/cdrivespeeditem.h"
#include "pari/cmsgparchangeparameter.h"
#include "seri/icomplextype.h"

namespace EMMCmd {

class ICalculateThreadTension : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                public SERI::IComplexType {
public:
    // Requests EBY_THREAD_TENSION_DIRECTION_FACTOR := 1.0.
    ICalculateThreadTension();
    ~ICalculateThreadTension() override = default;

    virtual void calculate(CDriveSpeedItemQueue& queue, int32_t unused) = 0;
    virtual int32_t getFlag() = 0;
    virtual bool isOfsStrategyEnabled() = 0;
    virtual double getReleaseAngle(int32_t stitchLength) = 0;
    virtual double getThreadUsage(int32_t stitchLength) = 0;

    const char* getClassName() override { return "EMM_CalculateThreadTension"; }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace EMMCmd
