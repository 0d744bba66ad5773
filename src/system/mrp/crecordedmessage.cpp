#include "mrp/crecordedmessage.h"

#include "msgi/imessage.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace MRP {

void CRecordedMessage::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<uint32_t> delay("Delay", &delay_, true);
    context.addSimpleAttribute(delay);
    SERI::CComplexAttribute message("Message", message_);
    context.addComplexAttribute(message);
}

}  // namespace MRP
