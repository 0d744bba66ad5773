#pragma once
// The manager's tension calibration: the stored configuration with the
// regulation and the application that follows the service sub-mode.
#include <memory>

class OMThread;

namespace PLAI {
class IPersistenceMGR;
}

namespace TTANG1 {

class CConfiguration;
class CTensionCalibrationApp;

class CTensionCalibration {
public:
    explicit CTensionCalibration(OMThread* thread);
    virtual ~CTensionCalibration();

    void create();
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    void start();
    CConfiguration* getConfiguration() const { return configuration_.get(); }
    CTensionCalibrationApp* getApplication() const { return application_.get(); }

private:
    OMThread* thread_;
    std::unique_ptr<CConfiguration> configuration_;
    std::unique_ptr<CTensionCalibrationApp> application_;
};

}  // namespace TTANG1
