#pragma once
// Makes script commands by class name; the readers use it for every command
// element of a script.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "seri/icomplextypefactory.h"

namespace CMDI {

class ICmd;

class ICmdFactory : public SERI::IComplexTypeFactory {
public:
    using Creator = ICmd* (*)();

    // While one lives, the commands this thread makes count against a budget
    // (the count lives with the caller, across readings); beyond it the
    // factory makes none and the reading fails.
    class CBudget {
    public:
        CBudget(uint32_t& made, uint32_t limit);
        ~CBudget();
        CBudget(const CBudget&) = delete;
        CBudget& operator=(const CBudget&) = delete;
        // A command was refused while this budget lived.
        bool isExceeded() const { return exceeded_; }

    private:
        friend class ICmdFactory;
        uint32_t& made_;
        uint32_t limit_;
        bool exceeded_ = false;
        CBudget* outer_;
    };

    static constexpr const char* kDictionaryFile = "CmdXMLDictionary.xml";

    static ICmdFactory& getInstance();

    // A name registered again takes the new creator.
    void registerCreator(const std::string& className, Creator creator);
    // A new command, or null with an Error record for a name without creator.
    SERI::IComplexType* create(const std::string& className) override;
    ICmd* createCommand(const std::string& className);
    // Every registered class name, in name order.
    std::vector<std::string> getClassNames() const;
    // "CmdXMLDictionary.xml": one default instance of every registered class.
    void writeDictionary();

private:
    ICmdFactory() = default;

    std::map<std::string, Creator> creators_;
};

}  // namespace CMDI
