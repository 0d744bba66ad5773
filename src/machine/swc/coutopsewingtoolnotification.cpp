/*
 * Handles two kinds of events. Control-link events may recompute the presser-foot recommendation
 * and tell the LMS sensor that its foot is possible; state-output events publish a tool list cut
 * down to the names available on the machine. The overridden handlers do not call the base class,
 * so what they do replaces the base handling, and range changes are deliberately without effect.
 */
#include "swc/coutopsewingtoolnotification.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/cswclmssensorcb.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kToolAvailableNames = PARI::TQX_PRESSER_FOOT_AVAILABLE_NAMES,
    kToolFootRecommendation = PARI::TQX_PRESSER_FOOT_RECOMMENDATION,
    kToolFootAlternatives = PARI::TQX_PRESSER_FOOT_ALTERNATIVES,
    kToolFootAccessories = PARI::TQX_PRESSER_FOOT_ACCESSORIES,
    kToolPlateAccessories = PARI::TQX_STITCH_PLATE_ACCESSORIES,
};

}  // namespace

COutOpSewingToolNotification::COutOpSewingToolNotification(ISewingController* controller, CSwcLMSSensorCB* lmsSensor)
    : COutOperation(controller), itsLmsSensor(lmsSensor) {}

void COutOpSewingToolNotification::onRecommendationChanged(int32_t id) {
    // Only a change of the recommendation itself triggers the recomputation, and it runs before
    // the LMS query below. Alternatives and accessories go straight to that query.
    if (id == kToolFootRecommendation) updatePresserFootRecommendation();
    if (id != kToolFootRecommendation && id != kToolFootAlternatives && id != kToolFootAccessories) return;
    // The null test on the sensor protects signalLmsPresserFootPossible, which uses the pointer
    // unchecked.
    if (itsLmsSensor == nullptr || usp() == nullptr || !CSwcHelper::isLMSPresserFootRecommended()) return;
    signalLmsPresserFootPossible();
}

void COutOpSewingToolNotification::publishToolList(int32_t id) {
    ParameterPtr list = stateOutput(id);
    TQX_CHECK(!list.isNull() && list->getId() == id);
    // The test relies on the numeric order of the parameter ids, so renumbering them changes which
    // lists are published. Ids outside the range are checked above but not published.
    if (id < kToolFootAlternatives || id > kToolPlateAccessories) return;
    std::string text;
    // Tokens of the list that are missing from the published available names are dropped, so the
    // result depends on those names having been published before.
    CSwcHelper::keepTokensContainedIn(textOf(list), publishedText(kToolAvailableNames, ""), text);
    publish(ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(text))));
}

void COutOpSewingToolNotification::signalLmsPresserFootPossible() {
    itsLmsSensor->receiveEvSwcLmsPresserFootIsPossibleSignaled();
}

void COutOpSewingToolNotification::onCLChangeRange(int32_t) {}
void COutOpSewingToolNotification::onCLChangeScope(int32_t id) { onRecommendationChanged(id); }
void COutOpSewingToolNotification::onCLChangeValue(int32_t id) { onRecommendationChanged(id); }
void COutOpSewingToolNotification::onCLEnterScope(int32_t id) { onRecommendationChanged(id); }
void COutOpSewingToolNotification::onSOChangeRange(int32_t) {}
void COutOpSewingToolNotification::onSOChangeScope(int32_t id) { publishToolList(id); }
void COutOpSewingToolNotification::onSOChangeValue(int32_t id) { publishToolList(id); }
void COutOpSewingToolNotification::onSOEnterScope(int32_t id) { publishToolList(id); }

}  // namespace SWC
