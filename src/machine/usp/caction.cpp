#include "usp/caction.h"

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "seri/attributes.h"
#include "usp/ccontrollink.h"
#include "usp/celementvector.h"
#include "usp/ielementfactory.h"
#include "usp/ierrormanager.h"
#include "usp/uspparamids.h"

namespace USP {

namespace {

MMU::CPagedPool& actionPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CAction));
    return *pool;
}

constexpr int32_t balanceIds[] = {SEW_ACTION_HAS_TO_BE_X_BALANCED, SEW_ACTION_HAS_TO_BE_Y_BALANCED};

}  // namespace

void* CAction::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CAction));
    return actionPool().allocate();
}

void CAction::operator delete(void* block) { actionPool().free(block); }

CAction::CAction(float x, float y, bool inserted) : AElement(x, y), inserted_(inserted) {}

CAction::~CAction() = default;

void CAction::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "X", storedX());
    SERI::addAttribute(context, "Y", storedY());
    describeProperty(context);
    SERI::addOptionalAttribute(context, "FFX", storedFFX(), 0.0F);
}

void CAction::collectActions(CElementVector& actions) { actions.add(this); }

CUspPoint CAction::getLocalPosition() { return {static_cast<float>(getX()), static_cast<float>(getY())}; }

CUspPoint CAction::getPosition() { return {static_cast<float>(getX()), static_cast<float>(getY())}; }

bool CAction::isMirroredVertical(bool cumulative) {
    if (!cumulative || getOwner() == nullptr) return false;
    return getOwner()->isMirroredVertical(true);
}

bool CAction::hasUserSettings() { return traceUserSettings(getPropertySet()); }

bool CAction::hasReferences() { return getOwner() != nullptr && getOwner()->hasReferences(); }

AElement* CAction::makeDeepCopy() {
    IElementFactory* factory = getElementFactory();
    TQX_CHECK(factory != nullptr);
    AElement* copy = factory->createAction();
    copyElementInto(*copy);
    return copy;
}

bool CAction::checkProcessed() {
    if (isProcessed()) return true;
    if (IErrorManager* manager = getErrorManager(); manager != nullptr) manager->handleError(34, "Action");
    return false;
}

bool CAction::setupAll() {
    return checkStructure() && setupFadeAndBreak() && setupActionBalance() && setupThreadTension() && setupScopeSets();
}

bool CAction::teardownAll() {
    int32_t failures = 0;
    if (!teardownFadeAndBreak()) ++failures;
    if (!teardownActionBalance()) ++failures;
    if (!teardownScopeSets()) ++failures;
    if (!teardownThreadTension()) ++failures;
    return failures == 0;
}

bool CAction::setupActionBalance() {
    for (int32_t id : balanceIds) {
        CParameterPtr parameter = getProperty(id);
        if (!parameter.isNull()) addStateOutput(id, COperandPtr(new CControlLink(parameter)));
    }
    return true;
}

bool CAction::teardownActionBalance() {
    for (int32_t id : balanceIds) removeStateOutput(id);
    return true;
}

}  // namespace USP
