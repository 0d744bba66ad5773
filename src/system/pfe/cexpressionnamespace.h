#pragma once
// The emulated machine: the top-level expressions of the namespace file, by
// name. Loading checks the file's structure before it is read; resolving makes
// the network ready in six passes; initialising announces the operating items.
#include <cstdint>
#include <map>
#include <string>

#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace PFE {

class CExpression;

class CExpressionNamespace : public SERI::IComplexType {
public:
    CExpressionNamespace() = default;
    ~CExpressionNamespace() override;
    CExpressionNamespace(const CExpressionNamespace&) = delete;
    CExpressionNamespace& operator=(const CExpressionNamespace&) = delete;

    const char* getClassName() override { return "ExpressionNamespace"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Reads the file of the directory ("V:..." is the working folder). A file
    // that cannot be read, is not a namespace, names an unknown type or lacks
    // an expression's "Attributes" or "Expressions" is fatal after an Error
    // trace naming the file (and the expression's key).
    void load(const std::string& fileName, const std::string& directory);
    // As load, from the text of a file of that name.
    void loadText(const std::string& text, const std::string& fileName);
    // The six passes: full names, resolve, connect (with a check for cycles
    // through inputs), refresh, activate, activate the clones.
    void resolve();
    // Initialises each output item in key order, each followed by the input
    // items of its id, with copies of the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // The top-level expression; fatal after an Error trace when missing or a clone.
    CExpression* findExpression(const std::string& name);

    // Adds a top-level expression (owned), as the file would.
    void addExpression(const std::string& name, CExpression* expression);
    const std::map<std::string, CExpression*>& getExpressions() const { return expressions_; }

private:
    void checkForCycles();

    uint16_t id_ = 1;
    std::map<std::string, CExpression*> expressions_;
};

}  // namespace PFE
