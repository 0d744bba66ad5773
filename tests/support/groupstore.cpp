// The parameter groups of the machine controller for the whole test program:
// an in-memory store that serves "MAC" and "MACHistory" with a parameter or two
// and records what was loaded and stored.
#include "support/groupstore.h"

#include <gtest/gtest.h>

#include "pari/cparameter.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "support/testentry.h"

namespace mactest {

// Returns false without a record for an object that is not a parameter set packer. For a packer,
// the class name picks the group, and its parameters are added to the packer's own set.
bool GroupStore::loadObject(SERI::IComplexType& object) {
    auto* packer = dynamic_cast<PARI::CParamSetPacker*>(&object);
    if (packer == nullptr) return false;
    const std::string name = packer->getClassName();
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the checks below, so loaded() also lists refused and unknown groups.
    loaded_.push_back(name);
    if (refused_.count(name) != 0) return false;
    if (name != "MAC" && name != "MACHistory") return false;
    auto add = [&](int32_t id, PARI::CVariant* value) {
        // An id already in the set keeps its value: a second load of "MAC" into the same packer
        // leaves 259 alone. The new variant then has no CParameter to go to and is deleted here.
        if (packer->getParameterSet().getParameter(id).isNull())
            packer->getParameterSet().addParameterObject(new PARI::CParameter(id, value));
        else
            delete value;
    };
    if (name == "MAC") {
        add(259, new PARI::CVariant(std::string("Welcome")));   // TQX_WELCOME_TEXT
        if (footInGroup_) add(248, new PARI::CVariant(false));  // DQP_PRESSER_FOOT_INSTALLED
    } else {
        add(468, new PARI::CVariant(int32_t{0}));  // TQX_TIME_POWER_ON
    }
    return true;
}

// Keeps the class name only, not the values, so a later load still gives the fixed ones.
bool GroupStore::storeObject(SERI::IComplexType& object) {
    std::lock_guard<std::mutex> lock(mutex_);
    stored_.push_back(object.getClassName());
    return true;
}

void GroupStore::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_.clear();
    stored_.clear();
    refused_.clear();
    footInGroup_ = false;
}

// Acts on later loads only; a set filled before gains 248 when it is loaded again.
void GroupStore::addFootToMac() {
    std::lock_guard<std::mutex> lock(mutex_);
    footInGroup_ = true;
}

void GroupStore::refuse(const std::string& group) {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.insert(group);
}

// Returns a copy made under the lock, so later loads on other threads don't change it.
std::vector<std::string> GroupStore::loaded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loaded_;
}

std::vector<std::string> GroupStore::stored() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stored_;
}

GroupStore& GroupStore::instance() {
    static GroupStore store;
    return store;
}

namespace {

class GroupStoreEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (testsupport::entryUses("macsupport")) PARI::IParamSetStore::setInstance(&GroupStore::instance());
    }
    void TearDown() override {
        if (testsupport::entryUses("macsupport")) PARI::IParamSetStore::setInstance(nullptr);
    }
};

// Registered during static initialisation, before the tests run; googletest owns the environment
// and deletes it.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new GroupStoreEnvironment);

}  // namespace

}  // namespace mactest
