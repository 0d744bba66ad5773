#include "cmdi/icmdfactory.h"

#include "cmdi/ccmdcomposite.h"
#include "cmdi/cmditrace.h"
#include "cmdi/icmd.h"
#include "seri/textfilemode.h"
#include "seri/ctextfileoutput.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

namespace {

thread_local ICmdFactory::CBudget* tBudget = nullptr;

}  // namespace

ICmdFactory::CBudget::CBudget(uint32_t& made, uint32_t limit) : made_(made), limit_(limit), outer_(tBudget) {
    tBudget = this;
}

ICmdFactory::CBudget::~CBudget() { tBudget = outer_; }

ICmdFactory& ICmdFactory::getInstance() {
    static ICmdFactory instance;
    return instance;
}

void ICmdFactory::registerCreator(const std::string& className, Creator creator) { creators_[className] = creator; }

SERI::IComplexType* ICmdFactory::create(const std::string& className) { return createCommand(className); }

ICmd* ICmdFactory::createCommand(const std::string& className) {
    if (CBudget* budget = tBudget) {
        if (budget->made_ >= budget->limit_) {
            budget->exceeded_ = true;
            return nullptr;
        }
        ++budget->made_;
    }
    auto it = creators_.find(className);
    if (it != creators_.end() && it->second != nullptr) return it->second();
    trace(TCSI::TL_ERROR, "CMDI::ICmdFactory: no class creator registered for class: " + className);
    return nullptr;
}

std::vector<std::string> ICmdFactory::getClassNames() const {
    std::vector<std::string> names;
    names.reserve(creators_.size());
    for (const auto& [name, creator] : creators_)
        if (creator != nullptr) names.push_back(name);
    return names;
}

void ICmdFactory::writeDictionary() {
    SERI::CTextFileOutput output(kDictionaryFile, SERI::kFileModeXmlEnvironment);
    if (!output.isGood()) return;
    CCmdComposite dictionary;
    for (const auto& entry : creators_)
        if (entry.second != nullptr) dictionary.addCommand(entry.second());
    output.streamComplexType(&dictionary);
}

}  // namespace CMDI
