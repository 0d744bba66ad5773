#pragma once
// "CCmdEMMEbyStartPositionIsInHoopArea": succeeds when ("PositionX", "PositionY") lies in
// the attached hoop and writes a hoop type into the variable named by "HoopType".
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "emmcmd/iebystartpositionisinhooparea.h"

namespace EMMCmd {

class CCmdEMMEbyStartPositionIsInHoopArea : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMEbyStartPositionIsInHoopArea";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;

private:
    std::string hoopType_;
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    int32_t stitchIndex_ = 0;
    std::unique_ptr<IEbyStartPositionIsInHoopArea> test_;
};

}  // namespace EMMCmd
