/*
 * Lets the processor drive the controller without knowing its type: the processor sees only
 * IUniversalSewingProcessorUserCB, and this adapter holds the controller.
 */
#pragma once
// The pattern processor's calls back into the sewing controller: each one
// forwards to one operation of the controller.
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace SWC {

class ISewingController;

class CSewingControllerCB : public USPI::IUniversalSewingProcessorUserCB {
public:
    // A null controller is fatal.
    explicit CSewingControllerCB(ISewingController* controller);

    // The empty body means that general notifications are accepted and ignored.
    void onProcessorNotification(int32_t, int32_t, int32_t, int32_t) override {}
    bool applyTieUpStitchTarget() override;
    void disableStart() override;
    void enableStart() override;
    bool forceNotification() override;
    // Can return null, namely when the controller has no snapshot.
    MSBI::CSewCombinationStitches* updateSnapShotRanges(bool exporting) override;
    // Writes to value only when the answer is true; value may be null if the caller wants just the
    // answer.
    bool getDragAndDropRegularSize(int32_t* value) override;
    bool getElongationProcessDelayTime(int32_t* value) override;
    // False while the controller has no configuration.
    bool isElementTreeProcessorEnabled() override;
    bool hasFabricFeedX() override;
    bool initCombination() override;
    void notifyTieUpStitchesChanged() override;
    bool applyNeedleBarClutchForCommand() override;
    bool applyNeedleBarClutch() override;
    void prepareForNewCombination() override;
    void enterEditing() override;
    bool quitEditing() override;
    bool refreshSnapShot() override;
    bool refreshSnapShotPattern(int32_t patternIndex) override;
    bool refreshSnapShotSegment(int32_t patternIndex, bool flag) override;
    bool refreshSnapShotCombination() override;
    bool rewindToCombinationStart() override;
    bool rewindToCurrentPattern() override;
    bool sendChangeParameterRequest(int32_t parameterId, bool value) override;
    void sendParameterChanged(MMU::CRcPtr<PARI::CParameter> parameter) override;
    bool modifySnapShot(int32_t patternIndex, double factor) override;
    bool analyseCombination() override;
    bool setRecalculateMaxDifferenceCoords(bool flag) override;

    // These two are not marked override and are meant for holders of the concrete class. They
    // forward like the rest.
    void disableMsgBusHandling();
    void enableMsgBusHandling();

private:
    // Borrowed, never deleted here. The controller must outlive this object, or at least the last
    // call made on it.
    ISewingController* itsISewingController;
};

}  // namespace SWC
