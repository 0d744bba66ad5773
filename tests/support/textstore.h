#pragma once
// Authored texts for tests: a file of the working folder's sources, an object
// read from its XML environment text, and a store of objects and parameter
// groups by class name.
#include <cstdint>
#include <map>
#include <string>

#include "pari/iparamsetstore.h"
#include "plai/ipersistencemgr.h"

namespace SERI {
class IComplexType;
}

namespace testsupport {

// A file of the working folder's sources, as text (empty when it is missing).
std::string authoredText(const std::string& file);

// Reads the object from its XML environment text; true when the text was read whole.
bool loadText(const std::string& text, SERI::IComplexType& object);

// The object written in the XML environment form, inside "<root>" .. "</root>".
std::string toXmlEnv(SERI::IComplexType& object);
// Reads the object from an XML environment text; the reading streamer's state.
int32_t fromXmlEnv(const std::string& text, SERI::IComplexType& object);

// Stored objects and parameter groups: the text of the class name, else with
// kAuthored the authored file <class name><object id>.xml (every class is
// known then). Stores nothing and reports success.
class TextStore : public PLAI::IPersistenceMGR, public PARI::IParamSetStore {
public:
    // Where a class without a text is read from.
    enum Fallback { kNone, kAuthored };

    explicit TextStore(Fallback fallback = kNone) : fallback_(fallback) {}

    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    void deleteObject(const std::string&, uint16_t, PLAI::IReceiveDataCB*) override {}
    PLAI::IStorageHandler* getStorageHandler() override { return nullptr; }
    bool isClassKnown(const char* className) override;
    bool loadObjectOfClass(SERI::IComplexType& object, const char*) override { return loadObject(object); }
    bool loadObject(SERI::IComplexType& object) override;
    void selectObject(const std::string&, uint16_t, SERI::IComplexTypeFactory*, PLAI::IReceiveDataCB*) override {}
    void storeObject(SERI::IComplexType*, PLAI::IReceiveDataCB*) override {}
    bool storeObject(SERI::IComplexType&) override { return true; }

    // Texts by class name.
    std::map<std::string, std::string> texts;

private:
    Fallback fallback_;
};

}  // namespace testsupport
