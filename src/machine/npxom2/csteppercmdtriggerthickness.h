#pragma once
// One row of the needle's thickness table: the main-shaft window in which the
// needle may swing over fabric of a thickness range.
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace UHD {
class CStepperCmdTriggerUMSRestricted;
}

namespace NPXOM2 {

class CStepperCmdTriggerThickness : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CStepperCmdTriggerThickness";
    static void registerCreator();

    CStepperCmdTriggerThickness() = default;
    CStepperCmdTriggerThickness(std::string window, float min, float max)
        : window_(std::move(window)), min_(min), max_(max) {}

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    float getFabricThicknessMin() const { return min_; }
    float getFabricThicknessMax() const { return max_; }
    const std::string& getUMSWindow() const { return window_; }
    void setTrigger(UHD::CStepperCmdTriggerUMSRestricted* trigger) { trigger_ = trigger; }
    // Gives the trigger this row's window.
    void applyWindow();

    // Null rows are fatal.
    static bool lessByFabricThicknessMin(const CStepperCmdTriggerThickness* a, const CStepperCmdTriggerThickness* b);

private:
    uint16_t id_ = 1;
    std::string window_;
    float min_ = 0.0f;
    float max_ = 0.0f;
    UHD::CStepperCmdTriggerUMSRestricted* trigger_ = nullptr;
};

}  // namespace NPXOM2
