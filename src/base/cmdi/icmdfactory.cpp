#include "cmdi/icmdfactory.h"

#include "cmdi/ccmdcomposite.h"
#include "cmdi/cmditrace.h"
#include "cmdi/icmd.h"
#include "seri/textfilemode.h"
#include "seri/ctextfileoutput.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

ICmdFactory& ICmdFactory::getInstance() {
    static ICmdFactory instance;
    return instance;
}

void ICmdFactory::registerCreator(const std::string& className, Creator creator) { creators_[className] = creator; }

SERI::IComplexType* ICmdFactory::create(const std::string& className) { return createCommand(className); }

ICmd* ICmdFactory::createCommand(const std::string& className) {
    auto it = creators_.find(className);
    if (it != creators_.end() && it->second != nullptr) return it->second();
    trace(TCSI::TL_ERROR, "CMDI::ICmdFactory: no class creator registered for class: " + className);
    return nullptr;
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
