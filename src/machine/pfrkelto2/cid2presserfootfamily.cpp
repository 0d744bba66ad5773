/*
 * Publishes the parameters of a presser foot chosen from a family. The family's own set lists the
 * names of its feet, and a foot's name with a prefix gives the name of the foot's set. Selecting a
 * foot loads that set, fills its gaps from a default set common to all families, sends the result
 * and then reports whether a foot was recognized. activeSetName_ remembers the choice, so
 * loadActiveSet can publish it again.
 */
#include "pfrkelto2/cid2presserfootfamily.h"

#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pfrkelto2/pfrkelto2parameters.h"
#include "pfrkelto2/pfrkelto2trace.h"
#include "seri/attributes.h"

namespace PFRKelto2 {

namespace {

const char* const kFootSetNamePrefix = "TQX_PFT_";
// Begins with the foot prefix as well, so a set name has to be tested against this longer one to
// tell a family from a foot.
const char* const kFamilySetNamePrefix = "TQX_PFT_FAMILY";

// Returns the holder by reference so that getDefaultSet can fill it and forgetDefaultSet can empty
// it; all families share this one set.
std::unique_ptr<PARI::CParamSetPacker>& footDefaultSetHolder() {
    static std::unique_ptr<PARI::CParamSetPacker> holder;
    return holder;
}

// A missing store gives false, just like a failed load.
bool loadFootSet(PARI::CParamSetPacker& set) {
    PARI::IParamSetStore* store = PARI::IParamSetStore::getInstance();
    return store != nullptr && store->loadObject(set);
}

}  // namespace

CId2PresserFootFamily::CId2PresserFootFamily() = default;

// The active set starts as the family's own, so loadActiveSet has a set to load before a foot is
// selected.
CId2PresserFootFamily::CId2PresserFootFamily(int32_t opticId, const std::string& family)
    : family_(family), opticId_(opticId), activeSetName_(family) {}

CId2PresserFootFamily::~CId2PresserFootFamily() = default;

void CId2PresserFootFamily::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Id", opticId_);
    SERI::addAttribute(context, "Family", family_);
    // Has to follow the Family attribute, which fills family_ when the object is read. Each pass
    // through this method also sets the active set back to the family's.
    activeSetName_ = family_;
}

bool CId2PresserFootFamily::ensureFamilySetLoaded() {
    if (familySet_ != nullptr) return true;
    familySet_ = std::make_unique<PARI::CParamSetPacker>(family_);
    return loadFootSet(*familySet_);
}

// Returns a pointer into the family set, not a copy, so it must not outlive familySet_. Null means
// there is no usable list, and the callers treat that as no feet.
const std::vector<std::string>* CId2PresserFootFamily::familyNames() {
    if (!ensureFamilySetLoaded()) return nullptr;
    const PARI::CVariant* value = effectiveValue(familySet_->getParameterConst(TQX_PRESSER_FOOT_POSSIBLE_NAMES));
    if (value == nullptr) return nullptr;
    if (!value->isStringVector()) {
        trace(TCSI::TL_ERROR, "TQX_PRESSER_FOOT_POSSIBLE_NAMES of " + family_ + " is not a list of texts; no feet");
        return nullptr;
    }
    return &value->getStringVector();
}

bool CId2PresserFootFamily::belongsToFamily(const std::string& footName) {
    if (!ensureFamilySetLoaded()) return false;
    // The family's own name counts too: "FAMILY_A" belongs to "TQX_PFT_FAMILY_A" without being in
    // the list.
    if (kFootSetNamePrefix + footName == family_) return true;
    const std::vector<std::string>* names = familyNames();
    if (names == nullptr) return false;
    for (const std::string& name : *names) {
        if (name == footName) return true;
    }
    return false;
}

// Adds to the end and keeps what is there, so one vector can collect several families; duplicates
// are not removed.
void CId2PresserFootFamily::appendPossibleNames(std::vector<std::string>& names) {
    const std::vector<std::string>* own = familyNames();
    if (own != nullptr) names.insert(names.end(), own->begin(), own->end());
}

bool CId2PresserFootFamily::selectFootByName(const std::string& footName) {
    // Set before the load, so after a failure loadActiveSet tries this foot again. Whether the
    // foot belongs to the family is not checked here.
    activeSetName_ = kFootSetNamePrefix + footName;
    return loadAndPublishSet(activeSetName_);
}

bool CId2PresserFootFamily::loadActiveSet() { return loadAndPublishSet(activeSetName_); }

void CId2PresserFootFamily::loadFamilyDefaults() {
    if (!ensureFamilySetLoaded()) return;
    activeSetName_ = family_;
    publishSet(*familySet_);
    publishRecognized(false, false);
}

bool CId2PresserFootFamily::loadAndPublishSet(const std::string& setName) {
    PARI::CParamSetPacker set(setName);
    // Nothing has been sent up to here, so a failed load leaves the published values as they were.
    if (!loadFootSet(set)) return false;
    publishSet(set);
    // True only if the name does not start with the family prefix: "TQX_PFT_12" reports a
    // recognized foot, "TQX_PFT_FAMILY_A" does not.
    publishRecognized(setName.rfind(kFamilySetNamePrefix, 0) != 0, true);
    return true;
}

void CId2PresserFootFamily::publishRecognized(bool recognized, bool withLimits) {
    MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(
        static_cast<uint16_t>(TQX_PRESSER_FOOT_RECOGNIZED), new PARI::CVariant(false),
        withLimits ? new PARI::CVariant(false) : nullptr, withLimits ? new PARI::CVariant(true) : nullptr));
    // The constructor gets false in either case; the actual flag is put in here, before sending.
    parameter->setTempBool(recognized);
    send(MMU::CRcPtrConst<PARI::CParameter>(parameter.get()));
}

// Values of the given set win, and the defaults only add missing ids: a set with ids 1 and 2 and
// defaults with 2 and 3 send 1 and 2 from the set and 3 from the defaults. Without a default set,
// the given set is sent alone. The additions go into work because the given set may be the family
// set kept for later calls.
void CId2PresserFootFamily::publishSet(const PARI::CParamSetPacker& set) {
    PARI::CRwParamSet work(set.getParameterSet());
    PARI::IParameterSet& workSet = work;
    if (const PARI::CParamSetPacker* defaults = getDefaultSet()) {
        const PARI::IParameterSet& defaultSet = defaults->getParameterSet();
        PARI::IParameterSet::CIterator it;
        // getNext also advances the iterator, so the loop header has no step of its own.
        for (defaultSet.begin(it); defaultSet.isValid(it);) {
            const PARI::CParameter* parameter = defaultSet.getNext(it);
            if (!workSet.contains(parameter->getId())) workSet.addParameter(PARI::CParameter::clone(parameter));
        }
        // Tested up front to spare the walk through the whole set when its messages would not be
        // written.
        if (trace.isEnabled(TCSI::TL_INFO)) {
            for (workSet.begin(it); workSet.isValid(it);) {
                const PARI::CParameter* parameter = workSet.getNext(it);
                if (!defaultSet.contains(parameter->getId()))
                    trace(TCSI::TL_INFO,
                          std::string("Parameter ") + parameter->getName() + " not in Default Parameterset");
            }
        }
    }
    sendAll(work);
}

PARI::CParamSetPacker* CId2PresserFootFamily::getDefaultSet() {
    std::unique_ptr<PARI::CParamSetPacker>& holder = footDefaultSetHolder();
    if (holder != nullptr) return holder.get();
    auto set = std::make_unique<PARI::CParamSetPacker>(std::string(kFootSetNamePrefix) + "0_DEFAULT");
    // The holder is filled only after a successful load, so a failure is not remembered and the
    // next call tries again.
    if (!loadFootSet(*set)) return nullptr;
    holder = std::move(set);
    return holder.get();
}

// The next getDefaultSet loads the set afresh; pointers it returned earlier are no longer valid
// after this.
void CId2PresserFootFamily::forgetDefaultSet() { footDefaultSetHolder().reset(); }

}  // namespace PFRKelto2
