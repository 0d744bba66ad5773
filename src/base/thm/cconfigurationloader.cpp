#include "thm/cconfigurationloader.h"

#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"
#include "seri/attributes.h"
#include "seri/ccomplexmap.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "thm/cconfigurationitem.h"
#include "thm/thmtrace.h"

namespace THM {

namespace {

// The file is looked for by its bare name in the working folder.
constexpr const char* kDirectory = "V:\\AppData";
constexpr int32_t kModeByName = 0;

// One "e" element of the map: the owner name and its item. Reading each entry as
// an object of its own keeps a bad entry from taking elements of the next one.
class CEntry : public SERI::IComplexType {
public:
    explicit CEntry(SERI::IComplexTypeFactory* factory) : factory_(factory) {}
    ~CEntry() override { delete value_; }

    const char* getClassName() override { return "e"; }
    void describeAttributes(SERI::ISerContext& context) override {
        SERI::addAttribute(context, "Key", key_);
        SERI::addComplexAttribute(context, "Value", value_, factory_);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    const std::string& key() const { return key_; }
    SERI::IComplexType* value() const { return value_; }
    SERI::IComplexType* releaseValue() {
        SERI::IComplexType* value = value_;
        value_ = nullptr;
        return value;
    }

private:
    SERI::IComplexTypeFactory* factory_;
    std::string key_;
    SERI::IComplexType* value_ = nullptr;
};

// The map "SubsystemConfiguration". Unlike the plain map, an entry that cannot
// become a valid item is skipped with a report and the entries after it are
// still read: the file is outside input and the owner falls back to its defaults.
class CConfigurationMap : public SERI::CComplexMap<std::string, CConfigurationItem> {
public:
    CConfigurationMap(CConfigurationLoader::Map* map, SERI::IComplexTypeFactory* factory)
        : CComplexMap("SubsystemConfiguration", map, factory), map_(map), factory_(factory) {}

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override {
        for (auto& entry : *map_) delete entry.second;
        map_->clear();
        int index = 0;
        while (streamer.getState() == SERI::IStreamer::eGood) {
            SERI::ISerContext* context = streamer.getContext();
            // Every read takes the entry it finds, so the loop ends.
            if (context == nullptr || !context->hasAttribute("e")) break;
            ++index;
            CEntry entry(factory_);
            streamer.streamComplexType(&entry);
            std::string reason;
            auto* item = dynamic_cast<CConfigurationItem*>(entry.value());
            if (streamer.getState() != SERI::IStreamer::eGood) {
                reason = "not readable";
                streamer.setState(SERI::IStreamer::eGood);
            } else if (item == nullptr) {
                reason = std::string("Value is not a ") + CConfigurationItem::kClassName;
            } else if (entry.key().empty()) {
                reason = "empty Key";
            } else if (item->getEventQueueSize() == 0) {
                reason = "EventQueueSize 0";
            }
            if (!reason.empty()) {
                trace(TCSI::TL_ERROR, "ThreadOwnerData.xml: entry " + std::to_string(index) +
                                          (entry.key().empty() ? "" : " '" + entry.key() + "'") +
                                          " skipped: " + reason);
                continue;
            }
            if (map_->count(entry.key()) != 0) continue;  // the first entry of a key wins
            clamp(index, entry.key(), *item);
            entry.releaseValue();
            map_->emplace(entry.key(), item);
        }
        return streamer;
    }

private:
    // Keeps the numbers within what the platform takes, with one line for each.
    static void clamp(int index, const std::string& key, CConfigurationItem& item) {
        auto limit = [&](const char* name, uint32_t value, uint32_t maximum,
                         void (CConfigurationItem::*set)(uint32_t)) {
            if (value <= maximum) return;
            trace(TCSI::TL_WARNING, "ThreadOwnerData.xml: entry " + std::to_string(index) + " '" + key + "': " + name +
                                        " " + std::to_string(value) + " is beyond the limit; " +
                                        std::to_string(maximum) + " taken");
            (item.*set)(maximum);
        };
        limit("Priority", item.getPriority(), CConfigurationItem::kMaxPriority, &CConfigurationItem::setPriority);
        limit("StackSize", item.getStackSize(), CConfigurationItem::kMaxStackSize, &CConfigurationItem::setStackSize);
        limit("EventQueueSize", item.getEventQueueSize(), CConfigurationItem::kMaxEventQueueSize,
              &CConfigurationItem::setEventQueueSize);
    }

    CConfigurationLoader::Map* map_;
    SERI::IComplexTypeFactory* factory_;
};

bool readFrom(SERI::CTextFileInput& input, CConfigurationLoader::Map& map) {
    for (auto& [name, item] : map) delete item;
    map.clear();
    if (!input.isGood()) return false;
    CConfigurationLoader loader(&map);
    input.streamComplexType(&loader);
    return true;
}

}  // namespace

CConfigurationLoader::CConfigurationLoader(Map* map) : map_(map) { TQX_CHECK(map != nullptr); }

void CConfigurationLoader::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, CConfigurationMap(map_, this));
}

SERI::IComplexType* CConfigurationLoader::create(const std::string& className) {
    if (className == CConfigurationItem::kClassName) return new CConfigurationItem();
    trace(TCSI::TL_ERROR, "ThreadOwnerData.xml: unknown class " + className);
    return nullptr;
}

bool CConfigurationLoader::load(const std::string& fileName, Map& map) {
    SERI::CTextFileInput input(fileName, kDirectory, kModeByName, false);
    return readFrom(input, map);
}

bool CConfigurationLoader::parse(const std::string& text, Map& map) {
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
    SERI::CTextFileInput input(reader, 2);
    return readFrom(input, map);
}

}  // namespace THM
