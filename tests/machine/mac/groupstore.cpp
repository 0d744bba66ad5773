// The parameter groups of the machine controller for the whole test program:
// an in-memory store that serves "MAC" and "MACHistory" with one parameter each
// and records what was loaded and stored.
#include "groupstore.h"

#include <gtest/gtest.h>

#include "pari/cparameter.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"

namespace mactest {

// Notes the name before deciding, so loaded() also lists groups that are refused or unknown. An
// object that is not a parameter-set packer is turned away earlier and leaves no trace.
bool GroupStore::loadObject(SERI::IComplexType& object) {
    auto* packer = dynamic_cast<PARI::CParamSetPacker*>(&object);
    if (packer == nullptr) return false;
    const std::string name = packer->getClassName();
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_.push_back(name);
    if (refused_.count(name) != 0) return false;
    if (name != "MAC" && name != "MACHistory") return false;
    const int32_t id = name == "MAC" ? 259 : 468;  // TQX_WELCOME_TEXT, TQX_TIME_POWER_ON
    // A parameter already in the set is left alone, so loading a group twice neither adds a second
    // one nor overwrites a changed value.
    if (packer->getParameterSet().getParameter(id).isNull()) {
        PARI::CVariant* value = name == "MAC" ? new PARI::CVariant(std::string("Welcome")) : new PARI::CVariant(int32_t{0});
        packer->getParameterSet().addParameterObject(new PARI::CParameter(id, value));
    }
    return true;
}

// Keeps the class name and drops the content, so a value stored here does not come back with a
// later load.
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
}

// The refusal holds for each later load of that group until reset() clears it.
void GroupStore::refuse(const std::string& group) {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_.insert(group);
}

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
    void SetUp() override { PARI::IParamSetStore::setInstance(&GroupStore::instance()); }
    void TearDown() override { PARI::IParamSetStore::setInstance(nullptr); }
};

// The initialiser registers the environment before main() runs; googletest then owns it and calls
// SetUp before the first test and TearDown after the last.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new GroupStoreEnvironment);

}  // namespace

}  // namespace mactest
