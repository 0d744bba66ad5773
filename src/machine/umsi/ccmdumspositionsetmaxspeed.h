#pragma once
// "CCmdUMSPositionSetMaxSpeed": limits the speed in a window; "MaxSpeed" names a
// session variable or is a number. The window is watched while the script exists.
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace UMSI {

class CCmdUMSPositionSetMaxSpeed : public CMDI::ICmd,
                                   public CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender {
public:
    static constexpr const char* kClassName = "CCmdUMSPositionSetMaxSpeed";
    static void registerCreator();

    class CWatch : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached&) override {}
    };

    ~CCmdUMSPositionSetMaxSpeed() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void onCancel() override;
    void execute() override;

private:
    std::string windowName_;
    std::string maxSpeed_;
    bool useBrake_ = false;
    bool permanent_ = false;
    std::unique_ptr<CWatch> watch_;
};

}  // namespace UMSI
