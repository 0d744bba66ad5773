#pragma once
// The foot's identity: versions, numbers, date and sensor resolutions. Each
// setter stores the value and publishes it as its parameter.
#include <string>

#include "pari/cmsgparparameterchanged.h"

namespace ASL {

class CDqpVersions : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    enum : int32_t {
        DQP_SERIALNUMBER = 441,
        DQP_CHASSISNUMBER = 442,
        DQP_PRODUCTIONDATE = 443,
        DQP_BOOTLOADERVERSION = 444,
        DQP_APPLICATIONVERSION = 445,
        DQP_SENSORRESOLUTION_X = 446,
        DQP_SENSORRESOLUTION_Y = 447,
        DQP_HARDWAREREVISION = 448,
    };

    void setApplicationVersion(const std::string& value) {
        publish(applicationVersion_, value, DQP_APPLICATIONVERSION);
    }
    void setBootloaderVersion(const std::string& value) { publish(bootloaderVersion_, value, DQP_BOOTLOADERVERSION); }
    void setChassisNumber(const std::string& value) { publish(chassisNumber_, value, DQP_CHASSISNUMBER); }
    void setHardwareRevision(const std::string& value) { publish(hardwareRevision_, value, DQP_HARDWAREREVISION); }
    void setProductionDate(const std::string& value) { publish(productionDate_, value, DQP_PRODUCTIONDATE); }
    void setResolutionX(float value);
    void setResolutionY(float value);
    void setSerialNumber(const std::string& value) { publish(serialNumber_, value, DQP_SERIALNUMBER); }

    const std::string& getApplicationVersion() const { return applicationVersion_; }
    const std::string& getBootloaderVersion() const { return bootloaderVersion_; }
    const std::string& getChassisNumber() const { return chassisNumber_; }
    const std::string& getHardwareRevision() const { return hardwareRevision_; }
    const std::string& getProductionDate() const { return productionDate_; }
    float getResolutionX() const { return resolutionX_; }
    float getResolutionY() const { return resolutionY_; }
    const std::string& getSerialNumber() const { return serialNumber_; }

    // Every member empty or 0, published in the order of the ids 441 to 448.
    void reset();

private:
    void publish(std::string& member, const std::string& value, int32_t id);

    std::string applicationVersion_;
    std::string bootloaderVersion_;
    std::string chassisNumber_;
    std::string hardwareRevision_;
    std::string productionDate_;
    float resolutionX_ = 0.0f;
    float resolutionY_ = 0.0f;
    std::string serialNumber_;
};

}  // namespace ASL
