#pragma once
// A small stored class for the object store tests.
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace pla_tests {

namespace platest {

class TestObject : public SERI::IComplexType {
public:
    explicit TestObject(const char* className = "TestObject") : className_(className) {}
    const char* getClassName() override { return className_; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id; }
    void setObjectId(uint16_t i) override { id = i; }

    uint16_t id = 0;
    int32_t value = 0;
    std::string text;

private:
    const char* className_;
};

class TestFactory : public SERI::IComplexTypeFactory {
public:
    SERI::IComplexType* create(const std::string& className) override;
};

}  // namespace platest

}  // namespace pla_tests
