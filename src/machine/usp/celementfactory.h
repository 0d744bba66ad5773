#pragma once
// The process-wide element factory. The level classes enter their creators by
// class name ("Action", "Segment", "Pattern", "Combination",
// "PatternReference", "OperandMap"); "ParameterSet" is built in. Creating the
// instance makes it the factory of every element and element vector.
#include <map>
#include <string>

#include "usp/ielementfactory.h"

namespace USP {

class IErrorManager;

class CElementFactory : public IElementFactory {
public:
    using Creator = SERI::IComplexType* (*)(CElementFactory& factory);

    ~CElementFactory() override = default;
    // Exact, case-sensitive names; null for any other.
    SERI::IComplexType* create(const std::string& className) override;
    AElement* createAction() override;
    AElement* createCombination() override;
    AElement* createPattern() override;
    SERI::IComplexType* createPatternReference() override;
    AElement* createSegment() override;
    SERI::IComplexTypeFactory* getOperandFactory() override { return operandFactory_; }

    void setErrorManager(IErrorManager* manager);
    IErrorManager* getErrorManager() const { return errorManager_; }
    void setOperandFactory(SERI::IComplexTypeFactory* factory);

    // A name entered twice replaces the first creator.
    static void registerCreator(const std::string& className, Creator creator);
    static void unregisterCreator(const std::string& className);
    static bool hasCreator(const std::string& className);

    static void createInstance();
    static CElementFactory* getInstance();
    static void deleteInstance();

private:
    // The registered creator's object; a level without creator is a broken precondition.
    SERI::IComplexType* createRegistered(const char* className);
    AElement* createElement(const char* className);

    IErrorManager* errorManager_ = nullptr;
    SERI::IComplexTypeFactory* operandFactory_ = nullptr;
};

}  // namespace USP
