#pragma once
// The base of the named edit commands. A command holds nothing but its name,
// its named arguments (inputs with their defaults, the scope "Combination" and
// "Selection", values kept for undo, outputs), its use count (no lock) and
// the services it reports to and creates with.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "usp/aelement.h"
#include "usp/cargument.h"
#include "usp/cargumentmap.h"
#include "usp/celementvector.h"

namespace USP {

class IElementFactory;
class IErrorManager;
class IOperandFactory;

class AEditCommand {
public:
    using CArgumentPtr = MMU::CRcPtr<CArgument>;
    using CCommandPtr = MMU::CRcPtr<AEditCommand>;
    using CElementPtr = MMU::CRcPtr<AElement>;

    // Error numbers of the error table.
    static constexpr int32_t INVALID_STATE = 4;
    static constexpr int32_t INVALID_ARGUMENTS = 5;
    static constexpr int32_t COMMAND_FAILED = 6;

    explicit AEditCommand(const std::string& name) : name_(name) {}
    AEditCommand(const AEditCommand&) = delete;
    AEditCommand& operator=(const AEditCommand&) = delete;

    virtual ~AEditCommand() = default;
    virtual bool apply() = 0;
    virtual bool canApply() = 0;
    virtual bool canUndo() = 0;
    // A new command of the same class with its defaults and this one's scope.
    virtual CCommandPtr clone() = 0;
    virtual bool undo() = 0;

    const std::string& getName() const { return name_; }
    CArgumentPtr getArgument(const std::string& name) const { return arguments_.find(name); }
    bool hasArgument(const std::string& name) const { return arguments_.contains(name); }
    // Replaces an argument of the same name; null is ignored.
    void setArgument(const CArgumentPtr& argument) { arguments_.add(argument); }
    // Takes the given arguments of the names this command holds; ignores others.
    void mergeArguments(const CArgumentMap& given) { arguments_.update(given); }
    void setScope(const CElementPtr& combination, const CElementVector& selection);
    // Null without a "Combination" argument.
    CElementPtr getCombination() const;
    // The shared empty vector without a "Selection" argument.
    const CElementVector& getSelection() const;

    void setElementFactory(IElementFactory* factory) { elementFactory_ = factory; }
    void setErrorManager(IErrorManager* manager) { errorManager_ = manager; }
    void setOperandFactory(IOperandFactory* factory) { operandFactory_ = factory; }
    IElementFactory* getElementFactory() const { return elementFactory_; }
    IErrorManager* getErrorManager() const { return errorManager_; }
    IOperandFactory* getOperandFactory() const { return operandFactory_; }

    uint16_t getUseCount() const { return useCount_; }
    void addReference();
    static void release(AEditCommand* command);
    void addRef() { addReference(); }
    void release() { release(this); }

protected:
    // Reports through the error manager (when one is set); always false.
    bool fail(int32_t code, const std::string& location) const;
    // The first selected element, null when there is none.
    AElement* getSelected() const { return getSelection().getAt(0); }
    // A combination and exactly one non-null selected element.
    bool hasSingleSelection() const;
    // A combination and a non-empty selection of one level.
    bool hasUniformSelection() const;
    // True when the argument exists with the kind.
    bool hasArgumentOfKind(const std::string& name, int32_t kind) const;
    template <typename T>
    CCommandPtr cloneAs() {
        CCommandPtr copy(new T());
        copy->setScope(getCombination(), getSelection());
        return copy;
    }

private:
    CArgumentMap arguments_;
    std::string name_;
    uint16_t useCount_ = 0;
    IElementFactory* elementFactory_ = nullptr;
    IErrorManager* errorManager_ = nullptr;
    IOperandFactory* operandFactory_ = nullptr;
};

}  // namespace USP
