#pragma once
// "CCmdMSSCalibrationSlider": one step of the speed slider's calibration from
// the slider's present position: the lower correction ("Upper" false) or the
// upper one ("Upper" true). Fails when the span is empty or a parameter was
// never published.
#include "cmdi/icmd.h"
#include "pari/cmsgparchangeparameter.h"

namespace MSSI {

class CCmdMSSCalibrationSlider : public CMDI::ICmd, public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kClassName = "CCmdMSSCalibrationSlider";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    bool upper_ = false;
};

}  // namespace MSSI
