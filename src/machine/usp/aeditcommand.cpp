/*
 * Gives the edit commands their shared plumbing: the scope kept as named arguments, the intrusive
 * use count, and the checks on scope and arguments. The selection checks read the scope back
 * through the same two argument names that setScope writes.
 */
#include "usp/aeditcommand.h"

#include "fatal/assertionfailed.h"
#include "usp/ierrormanager.h"

namespace USP {

namespace {

// Built on first use and shared by the commands without a selection, so getSelection can return a
// reference that stays valid.
const CElementVector& emptySelection() {
    static const CElementVector empty;
    return empty;
}

}  // namespace

void AEditCommand::setScope(const CElementPtr& combination, const CElementVector& selection) {
    setArgument(CArgumentPtr(new CArgument("Combination", combination)));
    setArgument(CArgumentPtr(new CArgument("Selection", selection)));
}

AEditCommand::CElementPtr AEditCommand::getCombination() const {
    CArgumentPtr argument = getArgument("Combination");
    return argument.isNull() ? CElementPtr() : CElementPtr(argument->getElement());
}

const CElementVector& AEditCommand::getSelection() const {
    CArgumentPtr argument = getArgument("Selection");
    // The argument stays in the map, so its vector outlives the local pointer.
    return argument.isNull() ? emptySelection() : argument->getElementVector();
}

void AEditCommand::addReference() {
    ++useCount_;
    TQX_CHECK(useCount_ != 0);
}

// The last reference deletes the command, so the caller must not use the pointer afterwards.
void AEditCommand::release(AEditCommand* command) {
    TQX_CHECK(command != nullptr && command->useCount_ != 0);
    if (--command->useCount_ == 0) delete command;
}

// The constant false lets a command report and leave in one return statement.
bool AEditCommand::fail(int32_t code, const std::string& location) const {
    if (errorManager_ != nullptr) errorManager_->handleError(code, location.c_str());
    return false;
}

bool AEditCommand::hasSingleSelection() const {
    return !getCombination().isNull() && getSelection().size() == 1 && getSelected() != nullptr;
}

bool AEditCommand::hasUniformSelection() const {
    return !getCombination().isNull() && !getSelection().isEmpty() && getSelection().isUniform();
}

bool AEditCommand::hasArgumentOfKind(const std::string& name, int32_t kind) const {
    CArgumentPtr argument = getArgument(name);
    return !argument.isNull() && argument->getKind() == kind;
}

}  // namespace USP
