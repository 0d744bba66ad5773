#pragma once
// Reads "ThreadOwnerData.xml" into the thread manager's configuration map.
#include <map>
#include <string>

namespace THM {

class CConfigurationItem;

class CConfigurationLoader {
public:
    static constexpr const char* kClassName = "ThreadOwnerConfiguration";

    // Empties the map and fills it from the file. False when the file is missing
    // or not well-formed XML (the map stays empty). Entries without a complete,
    // valid item are skipped with an Error trace; for a key given twice the first wins.
    static bool load(const std::string& path, std::map<std::string, CConfigurationItem*>& map);
    // The same over the text of a file.
    static bool parse(const std::string& text, std::map<std::string, CConfigurationItem*>& map);
};

}  // namespace THM
