/*
 * Walks the stored settings through a serialisation context in a fixed order: plain values and
 * message texts first, then the nested settings of the sensor-data evaluation, the regulated
 * sewing and the sensor test. The same walk serves reading and writing.
 */
#include "asl/caslconfigurations.h"

#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace ASL {

void CAslConfigurations::describeAttributes(SERI::ISerContext& context) {
    TQX_CHECK(resolutionX_ != nullptr && resolutionY_ != nullptr && sensorData_ != nullptr && sewing_ != nullptr &&
              sensorTest_ != nullptr);
    SERI::addAttribute(context, "DQP_RESOLUTION_RETRY_MAX", resolutionRetryMax_);
    // The limit is passed on once its attribute has been visited; above that line, the two queries
    // would get the value from before the read.
    resolutionX_->setRetryMax(resolutionRetryMax_);
    resolutionY_->setRetryMax(resolutionRetryMax_);
    SERI::addAttribute(context, "ON_STREAM_ERROR_RETRY_COUNTER_MAX", streamErrorRetryMax_);
    SERI::addAttribute(context, "DQP_Stitch_Length_Min", stitchLengthMin_);
    SERI::addAttribute(context, "DQP_Stitch_Length_Max", stitchLengthMax_);
    SERI::addAttribute(context, "DQP_FOOT_STITCH_WITH", footStitchWidth_);
    SERI::addAttribute(context, "MsgCheckDqpFoot", msgCheckDqpFoot_);
    SERI::addAttribute(context, "MsgDqpFootUpdateFailed", msgDqpFootUpdateFailed_);
    SERI::addAttribute(context, "MsgRemoveFoot", msgRemoveFoot_);
    SERI::addComplexAttribute(context, "DQPCalculationConfiguration", sensorData_);
    SERI::addComplexAttribute(context, "SEW_WITH_DQP", sewing_);
    SERI::addComplexAttribute(context, "DQPSensorTest", sensorTest_);
}

}  // namespace ASL
