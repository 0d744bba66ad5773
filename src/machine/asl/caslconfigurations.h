#pragma once
// The stitch regulator's configuration, stored as "ASL_CAslConfigurations" 1:
// the stitch-length limits, the retry limits and the message texts, and, in
// place inside their owners, the settings of the sensor-data evaluation, the
// regulated sewing and the sensor test. Reading it fills those owners
// directly and hands the resolution retry limit to both resolution queries.
// All five links must be set before it is read or written (fatal otherwise).
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace ASL {

class CGetResolutionX;
class CGetResolutionY;

class CAslConfigurations : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "ASL_CAslConfigurations";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    void setGetResolutionX(CGetResolutionX* command) { resolutionX_ = command; }
    void setGetResolutionY(CGetResolutionY* command) { resolutionY_ = command; }
    // The owners of the nested settings, each described in place.
    void setGetSensorData(SERI::IComplexType* sensorData) { sensorData_ = sensorData; }
    void setSewWithDqp(SERI::IComplexType* sewing) { sewing_ = sewing; }
    void setTestDqpSensor(SERI::IComplexType* sensorTest) { sensorTest_ = sensorTest; }

    // Micrometres.
    uint32_t getStitchLengthMax() const { return stitchLengthMax_; }
    uint32_t getStitchLengthMin() const { return stitchLengthMin_; }
    float getFootStitchWidth() const { return footStitchWidth_; }
    uint16_t getResolutionRetryMax() const { return resolutionRetryMax_; }
    uint16_t getStreamErrorRetryMax() const { return streamErrorRetryMax_; }
    std::string getMsgDqpFootUpdateFailed() const { return msgDqpFootUpdateFailed_; }
    std::string getMsgCheckDqpFoot() const { return msgCheckDqpFoot_; }
    std::string getMsgRemoveFoot() const { return msgRemoveFoot_; }

private:
    uint32_t stitchLengthMax_ = 0;
    uint32_t stitchLengthMin_ = 0;
    float footStitchWidth_ = 0.0f;
    uint16_t resolutionRetryMax_ = 0;
    uint16_t streamErrorRetryMax_ = 2;
    std::string msgDqpFootUpdateFailed_;
    std::string msgCheckDqpFoot_;
    std::string msgRemoveFoot_;
    uint16_t id_ = 1;
    CGetResolutionX* resolutionX_ = nullptr;
    CGetResolutionY* resolutionY_ = nullptr;
    SERI::IComplexType* sensorData_ = nullptr;
    SERI::IComplexType* sewing_ = nullptr;
    SERI::IComplexType* sensorTest_ = nullptr;
};

}  // namespace ASL
