#include "testobject.h"

#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace pla_tests {

namespace platest {

void TestObject::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> v("Value", &value, true);
    context.addSimpleAttribute(v);
    SERI::CSimpleAttribute<std::string> t("Text", &text, true);
    context.addSimpleAttribute(t);
}

SERI::IComplexType* TestFactory::create(const std::string& className) {
    if (className == "TESTOBJECT" || className == "TestObject") return new TestObject();
    return nullptr;
}

}  // namespace platest

}  // namespace pla_tests
