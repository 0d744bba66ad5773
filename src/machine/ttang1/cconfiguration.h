#pragma once
// The stored configuration of the tension calibration ("TensionCalibration"):
// the regulation's settings and the calibration points.
#include <memory>

#include "seri/icomplextype.h"
#include "ttang1/ccalibrationpoint.h"

class OMThread;

namespace PLAI {
class IPersistenceMGR;
}

namespace TTANG1 {

class CRegulation;

class CConfiguration : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "TensionCalibration";

    explicit CConfiguration(OMThread* thread);
    ~CConfiguration() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    // False without persistence or stored object; points naming unknown
    // parameters are refused.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    CRegulation* getRegulation() const { return regulation_.get(); }
    CCalibrationPointCollection* getCalibrationPoints() { return &points_; }

private:
    CCalibrationPointCollection points_;
    std::unique_ptr<CRegulation> regulation_;
};

}  // namespace TTANG1
