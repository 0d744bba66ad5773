#pragma once
// Makes script commands by class name; the readers use it for every command
// element of a script.
#include <map>
#include <string>

#include "seri/icomplextypefactory.h"

namespace CMDI {

class ICmd;

class ICmdFactory : public SERI::IComplexTypeFactory {
public:
    using Creator = ICmd* (*)();
    static constexpr const char* kDictionaryFile = "CmdXMLDictionary.xml";

    static ICmdFactory& getInstance();

    // A name registered again takes the new creator.
    void registerCreator(const std::string& className, Creator creator);
    // A new command, or null with an Error record for a name without creator.
    SERI::IComplexType* create(const std::string& className) override;
    ICmd* createCommand(const std::string& className);
    // "CmdXMLDictionary.xml": one default instance of every registered class.
    void writeDictionary();

private:
    ICmdFactory() = default;

    std::map<std::string, Creator> creators_;
};

}  // namespace CMDI
