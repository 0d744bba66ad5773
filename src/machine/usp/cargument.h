#pragma once
// A named edit-command argument of one fixed kind, counted by its own 16-bit
// use count (no lock). Reading it as another kind is a broken precondition.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "usp/aelement.h"
#include "usp/celementvector.h"
#include "usp/ioperand.h"

namespace USP {

class CArgument {
public:
    enum EKind : int32_t {
        BOOL = 1,
        DOUBLE = 2,
        INTEGER = 3,
        STRING = 4,
        ELEMENT = 5,
        ELEMENT_VECTOR = 6,
        OPERAND = 7,
        PARAMETER = 8
    };
    using CElementPtr = MMU::CRcPtr<AElement>;
    using COperandPtr = MMU::CRcPtr<IOperand>;
    using CParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    CArgument(const std::string& name, bool value);
    CArgument(const std::string& name, double value);
    CArgument(const std::string& name, int32_t value);
    CArgument(const std::string& name, const std::string& value);
    CArgument(const std::string& name, const char* value);
    CArgument(const std::string& name, const CElementPtr& value);
    CArgument(const std::string& name, AElement* value);
    CArgument(const std::string& name, const CElementVector& value);
    CArgument(const std::string& name, const COperandPtr& value);
    CArgument(const std::string& name, IOperand* value);
    CArgument(const std::string& name, const CParameterPtr& value);
    CArgument(const std::string& name, PARI::CParameter* value);
    // Any other pointer would silently become a bool.
    template <typename T>
    CArgument(const std::string& name, T* value) = delete;
    CArgument(const CArgument& other);
    CArgument& operator=(const CArgument&) = delete;
    virtual ~CArgument() = default;

    const std::string& getName() const { return name_; }
    int32_t getKind() const { return kind_; }

    bool getBool() const;
    double getDouble() const;
    int32_t getInt() const;
    const std::string& getString() const;
    const CElementVector& getElementVector() const;
    AElement* getElement() const;
    IOperand* getOperand() const;
    PARI::CParameter* getParameter() const;

    uint16_t getUseCount() const { return useCount_; }
    void addReference();
    static void release(CArgument* argument);
    void addRef() { addReference(); }
    void release() { release(this); }

private:
    CArgument(const std::string& name, EKind kind) : name_(name), kind_(kind) {}
    void expect(EKind kind) const;

    bool boolValue_ = false;
    double doubleValue_ = 0.0;
    CElementPtr elementValue_;
    CElementVector elementVectorValue_;
    int32_t intValue_ = 0;
    std::string name_;
    COperandPtr operandValue_;
    CParameterPtr parameterValue_;
    std::string stringValue_;
    EKind kind_;
    uint16_t useCount_ = 0;
};

}  // namespace USP
