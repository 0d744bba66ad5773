/*
 * Keeps currentFamily_ in step with the optic id and footLoaded_ in step with whether a named
 * foot's set was loaded. Optic ids arrive through onOpticId(), while foot names come either as a
 * change request or as a change of the stored current name; both name paths end in selectFoot().
 * The start handler only compares the foot name in use with the current family. The wrong-family
 * condition is raised there and withdrawn when a new optic id, a fitting foot or a dropped foot
 * arrives.
 */
#include "pfrkelto2/cpresserfootloader.h"

#include "ccvi/conditionitems.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "pfrkelto2/cid2presserfootfamily.h"
#include "pfrkelto2/cpfrlocalfactory.h"
#include "pfrkelto2/pfrkelto2parameters.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "symi/cconfirmationtoken.h"

namespace PFRKelto2 {

CPresserFootLoader::CPresserFootLoader() : group_(std::make_unique<PARI::CPublicParamSetPacker>("PFR")) {}

CPresserFootLoader::~CPresserFootLoader() {
    // The rows were made with new by the factory and belong to this object; currentFamily_ merely
    // points at one of them.
    for (CId2PresserFootFamily* row : id2Family_) delete row;
}

void CPresserFootLoader::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "LoadOnOpticRecognized", loadOnOpticRecognized_);
    SERI::addAttribute(context, "RememberLastSelectedFoot", rememberLastSelectedFoot_);
    SERI::addAttribute(context, "SaveFoot", saveFoot_);
    SERI::addAttribute(context, "WrongFamilyCondition", wrongFamilyCondition_);
    // Has to follow the attribute above, which fills in the name. Without a name the item is 0,
    // which turns off reporting and also the denial of starts.
    conditionItem_ = wrongFamilyCondition_.empty() ? 0 : CCVI::getConditionItemNumber(wrongFamilyCondition_);
    SERI::addCollection(context, "Id2Family", id2Family_, &CPFRLocalFactory::instance());
}

bool CPresserFootLoader::resolveRelations() {
    CMsgPARParameterChangedReceiver::subscribe(TQX_PRESSER_FOOT_OPTIC_RECOGNIZED);
    CMsgPARParameterChangedReceiver::subscribe(TQX_CURRENT_PRESSER_FOOT_NAME);
    CMsgPARParameterChangedReceiver::subscribe(TQX_LMS_REQUIRED);
    CMsgPARChangeParameterReceiver::subscribe(TQX_PRESSER_FOOT_NAME);
    CMsgPARChangeParameterReceiver::subscribe(TQX_PRESSER_FOOT_RECOGNIZED);
    return true;
}

bool CPresserFootLoader::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    const bool object = persistence != nullptr && persistence->loadObject(*this);
    // Loaded even if the object could not be, so the stored group is available in either case.
    const bool group = group_->load();
    return object && group;
}

void CPresserFootLoader::initialize(SYMI::CConfirmationTokenPtr token) {
    enable();
    token.release();
}

// The first row with the id wins. An unknown id sets the family to null, so the previous family
// does not linger.
bool CPresserFootLoader::findFamilyById(int32_t opticId) {
    for (CId2PresserFootFamily* row : id2Family_) {
        if (row != nullptr && row->getOpticId() == opticId) {
            currentFamily_ = row;
            return true;
        }
    }
    currentFamily_ = nullptr;
    return false;
}

bool CPresserFootLoader::getCurrentFootName(std::string& name) const {
    return currentText(TQX_CURRENT_PRESSER_FOOT_NAME, name);
}

// Tests the foot name in use, not the stored current name. Without a family or a known name the
// answer is false.
bool CPresserFootLoader::isFittedFootInFamily() const {
    std::string name;
    return currentFamily_ != nullptr && currentText(TQX_PRESSER_FOOT_NAME, name) &&
           currentFamily_->belongsToFamily(name);
}

bool CPresserFootLoader::isConditionObserved() const {
    return conditionItem_ != 0 && CCVI::CMsgCCVConditionItemStateChanged::isItemObserved(conditionItem_);
}

void CPresserFootLoader::reportCondition(bool fulfilled) {
    if (conditionItem_ != 0) CMsgCCVConditionItemStateChangedSender::send(conditionItem_, fulfilled, false);
}

// Without a family, footLoaded_ keeps its value and the result is false. With one, a name that
// cannot be selected also clears footLoaded_.
bool CPresserFootLoader::selectFoot(const std::string& name) {
    bool result = false;
    if (currentFamily_ != nullptr) {
        result = currentFamily_->selectFootByName(name);
        footLoaded_ = result;
    }
    if (isFittedFootInFamily()) reportCondition(true);
    return result;
}

void CPresserFootLoader::publishPossibleNames() {
    std::vector<std::string> names;
    if (currentFamily_ != nullptr) currentFamily_->appendPossibleNames(names);
    // The current family's feet come first. The other families are added only when recognition
    // does not load sets by itself; otherwise an unknown family publishes an empty list.
    if (!loadOnOpticRecognized_) {
        for (CId2PresserFootFamily* row : id2Family_) {
            if (row != nullptr && row != currentFamily_) row->appendPossibleNames(names);
        }
    }
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        makeParameter(TQX_PRESSER_FOOT_POSSIBLE_NAMES, new PARI::CVariant(names)).get()));
}

// With no foot loaded, the stored name is tried if saveFoot_ is set, else the family defaults are
// loaded. With a foot loaded, its parameters change only if loadOnOpticRecognized_ is set;
// otherwise just the family changes, and the start handler catches a foot that no longer fits.
void CPresserFootLoader::onOpticId(int32_t opticId) {
    reportCondition(true);
    findFamilyById(opticId);
    if (currentFamily_ != nullptr) {
        if (!footLoaded_) {
            std::string name;
            if (saveFoot_ && getCurrentFootName(name)) {
                selectFoot(name);
            } else {
                currentFamily_->loadFamilyDefaults();
            }
        } else if (loadOnOpticRecognized_) {
            if (rememberLastSelectedFoot_) {
                currentFamily_->loadActiveSet();
            } else {
                currentFamily_->loadFamilyDefaults();
            }
        }
    }
    publishPossibleNames();
}

void CPresserFootLoader::onCurrentFootName(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    const PARI::CVariant* value = effectiveValue(parameter);
    // A current name without a value means no foot is chosen; there is nothing to select, but the
    // group is saved.
    if (value == nullptr) {
        group_->save();
        return;
    }
    if (!value->isString()) return;
    const std::string name = value->asString();
    const MMU::CRcPtrConst<PARI::CParameter> used =
        PARI::CMsgPARParameterChanged::getCurrentParameter(TQX_PRESSER_FOOT_NAME);
    if (used.isNull()) {
        selectFoot(name);
        return;
    }
    const PARI::CVariant* usedValue = effectiveValue(used);
    if (usedValue == nullptr || !usedValue->isString()) return;
    // The foot in use already has this name, as after a request handled below, so it is saved
    // without loading the set again. A different name is selected first.
    if (usedValue->asString() == name) {
        group_->save();
    } else {
        selectFoot(name);
    }
}

void CPresserFootLoader::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull()) return;
    const PARI::CVariant* value = effectiveValue(parameter);
    switch (parameter->getId()) {
        case TQX_PRESSER_FOOT_OPTIC_RECOGNIZED:
            if (value != nullptr) onOpticId(value->asLong());
            return;
        case TQX_CURRENT_PRESSER_FOOT_NAME:
            onCurrentFootName(parameter);
            return;
        case TQX_LMS_REQUIRED:
            lmsRequired_ = value != nullptr && value->isBool() && value->asBool();
            return;
        default:
            return;
    }
}

void CPresserFootLoader::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull()) return;
    const PARI::CVariant* value = effectiveValue(parameter);
    if (value == nullptr) return;
    if (parameter->getId() == TQX_PRESSER_FOOT_NAME) {
        if (!value->isString()) return;
        const std::string name = value->asString();
        // A name that does not fit the family is not passed on, so the stored current name stays
        // as it was.
        if (!selectFoot(name)) return;
        CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
            makeParameter(TQX_CURRENT_PRESSER_FOOT_NAME, new PARI::CVariant(name)).get()));
        publishPossibleNames();
        return;
    }
    if (parameter->getId() == TQX_PRESSER_FOOT_RECOGNIZED) {
        // A request can only clear the flag: true keeps a loaded foot, but true with none loaded
        // still goes on to the defaults, as false does.
        footLoaded_ = footLoaded_ && value->asBool();
        if (footLoaded_) return;
        reportCondition(true);
        if (currentFamily_ != nullptr) currentFamily_->loadFamilyDefaults();
        // Sent without a value to clear the stored name, so that the dropped foot is not selected
        // again at the next optic id.
        CMsgPARChangeParameterSender::send(
            MMU::CRcPtrConst<PARI::CParameter>(makeParameter(TQX_CURRENT_PRESSER_FOOT_NAME, nullptr).get()));
        publishPossibleNames();
    }
}

void CPresserFootLoader::onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart&) {
    // The start is denied only if the foot does not fit, start() has run, LMS is not required and
    // somebody observes the condition. Any one of these missing confirms it.
    if (isFittedFootInFamily() || !started_ || lmsRequired_ || !isConditionObserved()) {
        confirm();
        return;
    }
    deny();
    reportCondition(false);
}

}  // namespace PFRKelto2
