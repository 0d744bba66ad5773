#pragma once
// Reads "ThreadOwnerData.xml" into the thread manager's configuration map. The
// loader is the serialisable object of the file and the factory of its items;
// it exists only for the duration of a read.
#include <cstdint>
#include <map>
#include <string>

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace THM {

class CConfigurationItem;

class CConfigurationLoader : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    using Map = std::map<std::string, CConfigurationItem*>;
    static constexpr const char* kClassName = "ThreadOwnerConfiguration";

    // Fatal when the map is null.
    explicit CConfigurationLoader(Map* map);

    // Empties the map and fills it from the file in the working folder. False when
    // the file is missing or not well-formed XML (the map stays empty). Entries that
    // cannot become a valid item are skipped with an Error trace; for a key given
    // twice the first wins.
    static bool load(const std::string& fileName, Map& map);
    // The same over the text of a file.
    static bool parse(const std::string& text, Map& map);

    // IComplexType: the one attribute, the map "SubsystemConfiguration".
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // IComplexTypeFactory: a CConfigurationItem for "THM::ConfigurationItem";
    // any other name is refused (null, with an Error trace).
    SERI::IComplexType* create(const std::string& className) override;

private:
    Map* map_;
    uint16_t objectId_ = 1;
};

}  // namespace THM
