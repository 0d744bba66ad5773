#include "ccv/ctestconditionserver.h"

#include "ccv/ccvparameters.h"

namespace CCV {

CTestConditionServer::CTestConditionServer(int32_t parameterId, int32_t item, const std::string& text)
    : item_(item), parameterId_(parameterId), text_(text) {
    subscribe(parameterId_);
    publish(item_, isFulfilled(), false);
}

CTestConditionServer::~CTestConditionServer() { subscribe(parameterId_, false); }

bool CTestConditionServer::isFulfilled() const {
    CCurrentValue value(parameterId_);
    return value.text() != nullptr && *value.text() != text_;
}

void CTestConditionServer::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    publish(item_, isFulfilled(), false);
}

}  // namespace CCV
