#pragma once
// Decides the system mode: the system manager's mode master. Takes the start-up
// mode, carries out, refuses and reverses mode changes and asks for the end of the run.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/omstatechart.h"
#include "mac/cpreviousmodestack.h"
#include "maci/imachinecontroller.h"
#include "pari/paramids.h"
#include "tcsi/cobservablereactive.h"

namespace MAC {

class CChangeRunModeCB;
class CModeChangeRestrictor;
class CModeMessages;

class CModeController : public TCSI::CObservableReactive, public MACI::IMachineController {
public:
    enum EState {
        Idle,  // before the statechart starts
        wait,
        chageToUICalibration,
        UICalibrationActive,
        InMode,
        OkForModeChange,
        ChangingMode,
        OkForTermination,
        Terminate,
    };

    explicit CModeController(OMThread* thread);
    ~CModeController() override;

    // True when the persistence manager exists.
    bool resolveRelations();
    // Loads the white list "ModeChangeWhiteList"; the load's result.
    bool readConfiguration();
    // Registers the change-run-mode callback as mode master and starts the statechart.
    bool initialize();

    void setChangeRunModeCB(CChangeRunModeCB* callback) { changeRunModeCB_ = callback; }
    CChangeRunModeCB* getChangeRunModeCB() const { return changeRunModeCB_; }

    void changeRunMode(int32_t runMode, int32_t subMode);
    void enterInitialRunMode(int32_t runMode, int32_t subMode);

    // IMachineController
    void setModeChangeAllowed(bool allowed) override;
    void enterEmbroideryMode() override { changeRunMode(1, 0); }
    void enterPreviousMode() override;
    void enterPreviousRunMode() override;
    void enterProductionTestMode(int32_t subMode) override { changeRunMode(4, subMode); }
    void enterServiceMode(int32_t subMode) override { changeRunMode(2, subMode); }
    void enterSetupMode(int32_t subMode) override { changeRunMode(3, subMode); }
    void enterSewingMode() override { changeRunMode(0, 0); }
    void enterStitchRegulatorMode(int32_t subMode) override { changeRunMode(6, subMode); }
    void enterUICalibrationMode() override { changeRunMode(5, 0); }
    void terminate() override;

    // The main drive's answer to the start disable: 0 disabled, 1 the motor
    // runs; any other state is ignored with an error trace.
    void onRestrictionResult(int32_t state);

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(Idle)); }
    CSystemMode getTargetMode() const { return target_; }
    int32_t getBlockCount() const { return blockCount_.load(); }
    const CModeChangeRestrictor& getRestrictor() const { return *restrictor_; }

    // The last stitch-regulator sub-mode requested (process-wide).
    static int32_t getLastStitchRegulatorSubMode();

    // Follows parameter 248: to stitch-regulator sewing when the foot comes, back
    // to sewing when it goes. Skipped while mode changes are blocked.
    void stitchRegulatorFootCheck();
    static constexpr int32_t kStitchRegulatorFootParameter = PARI::DQP_PRESSER_FOOT_INSTALLED;

private:
    void buildStatechart();
    void enterInMode();
    void leaveInMode();
    void enterTerminate();
    // Asks the system manager for the target mode.
    void requestChange();
    void refuse(const CSystemMode& mode);
    void announce(const CSystemMode& mode);
    void warn(const std::string& text);
    // The previous run mode: popped until its run mode differs from the target's.
    void popPreviousRunMode();

    CSystemMode target_;
    CSystemMode beforeChange_;
    std::atomic<int32_t> blockCount_{0};
    bool popped_ = false;
    CChangeRunModeCB* changeRunModeCB_ = nullptr;
    CPreviousModeStack stack_;
    std::unique_ptr<CModeChangeRestrictor> restrictor_;
    std::unique_ptr<CModeMessages> messages_;
    OMStatechartOf<CModeController> chart_{this, "CModeController"};
};

}  // namespace MAC
