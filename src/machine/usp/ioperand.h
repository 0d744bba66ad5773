#pragma once
// An operand of the pattern model: yields a number on demand and is shared
// through counted pointers (its own 16-bit use count). Operations hold their
// operands as children, operand 1 first.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "seri/icomplextype.h"

namespace USP {

class AElement;
class CElementPointer;
class IControlLinkObserver;
class IOperandFactory;

class IOperand : public SERI::IComplexType {
public:
    enum EOperandType : int32_t {
        CONSTANT = 1,
        CONTROL_LINK = 2,
        MACHINE_CONTROL_LINK = 3,
        LINKING = 4,
        REFERENCING = 7,
        PROPERTY = 8,
        HEIGHT_OF = 13,
        WIDTH_OF = 14,
        SUM = 15,
        DIFFERENCE = 16,
        PRODUCT = 17,
        DIVISION = 18,
        NEGATIVE = 19,
        CONDITIONAL = 20,
        BIGGER_OR_EQUAL = 21,
        BIGGER = 22,
        EQUAL = 23,
        SMALLER = 24,
        SMALLER_OR_EQUAL = 25
    };

    using COperandPtr = MMU::CRcPtr<IOperand>;
    using CParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    // Releases every child.
    ~IOperand() override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // The operand's own operations, in alphabetical order.
    virtual void addControlLinkObserver(IControlLinkObserver* observer);
    virtual bool canHaveChildOfType(int32_t type) = 0;
    virtual uint32_t getArity() = 0;
    virtual const std::string& getDescription();
    virtual MMU::CRcPtr<AElement> getElement();
    virtual CElementPointer& getElementPointer();
    virtual CParameterPtr getHeldParameter();
    virtual int32_t getOperandType() = 0;
    virtual CParameterPtr getParameter();
    virtual bool getReferencingElement(const CElementPointer& target, const CElementPointer& ownerPosition,
                                       CElementPointer& out);
    virtual AElement* getResolvedElement();
    // True when a value was produced.
    virtual bool getValue(double& value) = 0;
    virtual bool isComplete() = 0;
    // A new operand (use count 0) of the same class with copies of its children.
    virtual COperandPtr makeDeepCopy() = 0;
    virtual void notify();
    virtual void removeAllControlLinkObservers();
    virtual void removeControlLinkObserver(IControlLinkObserver* observer);
    virtual void reset();
    // Asks every child, even after a failure; true when none failed.
    virtual bool resolveReferenceInformation(const CElementPointer& ownerPosition, const CElementPointer& changed,
                                             bool follow);
    virtual bool resolveReverseReferenceInformation();
    virtual void setElementPointer(const CElementPointer& pointer);
    virtual bool setHeldParameter(const CParameterPtr& parameter);
    virtual void setOwnerElement(const MMU::CRcPtr<AElement>& owner);
    virtual void setParameter(const CParameterPtr& parameter);
    virtual void update();

    // Counted pointer protocol; a full count is fatal.
    void addReference();
    void addRef() { addReference(); }
    void release();
    uint16_t getUseCount() const { return useCount_; }

    // Children: addChild appends only below the arity; setChild grows the list
    // with null entries; null operands change nothing.
    void addChild(const COperandPtr& operand);
    void setChild(uint32_t index, const COperandPtr& operand);
    COperandPtr getChild(uint32_t index) const;
    // The child without a counted reference: valid while it stays a child.
    IOperand* childAt(uint32_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    uint32_t getChildCount() const { return static_cast<uint32_t>(children_.size()); }
    int32_t getChildIndex(const COperandPtr& operand) const;
    // False without a child at the index; otherwise true whatever the child answered.
    bool getChildValue(uint32_t index, double& value) const;
    bool removeChild(const COperandPtr& operand);
    void clearChildren() { children_.clear(); }
    IOperandFactory* getOperandFactory() const { return operandFactory_; }
    void setOperandFactory(IOperandFactory* factory) { operandFactory_ = factory; }

protected:
    IOperand() = default;
    IOperand(const IOperand&) = delete;
    IOperand& operator=(const IOperand&) = delete;

    const std::string& describeAs(const char* text);
    // The children as the serialised collection "Child" sees them.
    std::vector<IOperand*>& staging() { return staging_; }

private:
    std::vector<COperandPtr> children_;
    std::string description_;
    std::vector<IOperand*> staging_;
    uint16_t useCount_ = 0;
    uint16_t id_ = 0;
    IOperandFactory* operandFactory_ = nullptr;
};

}  // namespace USP
