#include "cmdi/ccmdmapvariablevalues.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/ccmdvaluemapping.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdMapVariableValues::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdMapVariableValues(); });
}

void CCmdMapVariableValues::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "MappingName", mappingName_);
    SERI::addAttribute(context, "Variable1", variable1_);
    SERI::addAttribute(context, "Variable2", variable2_);
}

void CCmdMapVariableValues::execute() {
    CCmdSession* session = getSession();
    if (mapping_ == nullptr) {
        if (auto* context = session->getContext<CCmdValueMapping::CValueMappingContext>())
            mapping_ = context->findMapping(mappingName_);
    }
    if (mapping_ == nullptr) {
        logError("MappingName: " + mappingName_ + " is not set!", TCSI::TL_ERROR);
        fail();
        return;
    }
    CCmdSession::CVariableContext* variables = session->getVariableContext(true);
    double key = 0.0;
    if (!variables->getVariable(variable1_, key)) {
        logError("Variable1: " + variable1_ + " not found!", TCSI::TL_ERROR);
        fail();
        return;
    }
    double value = 0.0;
    if (!mapping_->map(key, value)) {
        logError("Could not map value!", TCSI::TL_ERROR);
        fail();
        return;
    }
    variables->setVariable(variable2_, value);
    succeed();
}

}  // namespace CMDI
