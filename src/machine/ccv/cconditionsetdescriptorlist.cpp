/*
 * Holds the configured condition sets by name and converts them to and from their stored form.
 * Each stored entry is a key and a descriptor, which the list itself creates as factory during
 * reading and then owns through raw pointers in its map. A descriptor keeps item names and
 * translates them into numbers on first request. Since those numbers leave out unknown names,
 * checkConditionNames() is the place where a bad configuration shows.
 */
#include "ccv/cconditionsetdescriptorlist.h"

#include "ccv/ccvtrace.h"
#include "ccvi/conditionitems.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/icollectionattribute.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace CCV {

namespace {

// The map "ConditionSets" as the stored forms hold it; on reading, a set named
// twice keeps its first entry (the configuration comes from outside).
class CConditionSetMap : public SERI::ICollectionAttribute {
public:
    CConditionSetMap(CConditionSetDescriptorList* list)
        : ICollectionAttribute("ConditionSets", static_cast<int32_t>(list->getConditionSets().size())), list_(list) {}

    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override {
        for (const auto& entry : list_->getConditionSets()) {
            SERI::ISerContext* context = streamer.getContext();
            // A copy, because the attribute takes a pointer to a modifiable string and map keys
            // are const.
            std::string key = entry.first;
            SERI::CSimpleAttribute<std::string> keyAttribute("Key", &key, true);
            SERI::CComplexAttribute valueAttribute("Value", entry.second);
            // With user data 2 each entry is wrapped in element tags. The lengths must match the
            // texts: "<e>" has 3 bytes, and "</e>" with carriage return and line feed has 4 + 2 =
            // 6.
            const bool framed = context->getUserData() == 2;
            if (framed) streamer.writeBytes("<e>", 3);
            // Key before value, the order in which read() expects them.
            context->addSimpleAttribute(keyAttribute);
            context->addComplexAttribute(valueAttribute);
            if (framed) streamer.writeBytes("</e>\r\n", 6);
            streamer.endObject();
        }
        return streamer;
    }

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override {
        // Reading replaces the previous sets and deletes their descriptors.
        list_->clear();
        const int32_t size = getSize();
        for (int32_t i = 0; i < size && streamer.isGood() && streamer.getState() == SERI::IStreamer::eGood; ++i) {
            streamer.getContext();
            std::string key;
            SERI::CSimpleAttribute<std::string> keyAttribute("Key", &key, true);
            streamer.readSimpleAttribute(&keyAttribute);
            SERI::IComplexType* value = nullptr;
            // Passing the list as factory makes its create() supply the descriptor object.
            SERI::CComplexAttribute valueAttribute("Value", &value, list_);
            streamer.readComplexAttribute(&valueAttribute);
            auto* descriptor = dynamic_cast<CConditionSetDescriptor*>(value);
            // Covers both a missing value and an object of another type; deleting null is
            // harmless. The entry is skipped and reading goes on with the next one.
            if (descriptor == nullptr) {
                delete value;
                trace(TCSI::TL_ERROR, "Failed to read the ConditionSet " + key);
            } else if (!list_->addConditionSet(key, descriptor)) {
                // The list refused the descriptor, so it still belongs to this method.
                delete descriptor;
                trace(TCSI::TL_ERROR, "Duplicate Conditionset: " + key);
            }
            streamer.endObject();
        }
        return streamer;
    }

private:
    CConditionSetDescriptorList* list_;
};

}  // namespace

void CConditionSetDescriptor::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Conditions", conditions_);
}

void CConditionSetDescriptor::setConditions(const std::vector<std::string>& conditions) {
    conditions_ = conditions;
    // Forces the numbers to be made again from the new names at the next request.
    itemsMade_ = false;
}

// Number 0 stands for an unknown name, so "FeedDogRaised" plus an unknown name yields {20}. A
// separate flag marks the work as done, since an empty result is possible too.
const std::vector<int32_t>& CConditionSetDescriptor::getConditionItems() {
    if (!itemsMade_) {
        items_.clear();
        for (const std::string& name : conditions_) {
            const int32_t item = CCVI::getConditionItemNumber(name);
            if (item != 0) items_.push_back(item);
        }
        itemsMade_ = true;
    }
    return items_;
}

CConditionSetDescriptorList::~CConditionSetDescriptorList() { clear(); }

// Pointers obtained from findConditionSet() are invalid afterwards. The checks copy the item
// numbers into their sensors and keep no descriptor.
void CConditionSetDescriptorList::clear() {
    for (auto& entry : sets_) delete entry.second;
    sets_.clear();
}

void CConditionSetDescriptorList::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, CConditionSetMap(this));
}

// The class name is ignored, as the list holds one kind of object. The caller owns the result
// until addConditionSet() accepts it.
SERI::IComplexType* CConditionSetDescriptorList::create(const std::string&) { return new CConditionSetDescriptor(); }

// Ownership passes to the list only when true is returned. Null is ruled out because
// checkConditionNames() dereferences each entry.
bool CConditionSetDescriptorList::addConditionSet(const std::string& name, CConditionSetDescriptor* descriptor) {
    TQX_CHECK(descriptor != nullptr);
    return sets_.emplace(name, descriptor).second;
}

CConditionSetDescriptor* CConditionSetDescriptorList::findConditionSet(const std::string& name) const {
    auto it = sets_.find(name);
    return it == sets_.end() ? nullptr : it->second;
}

bool CConditionSetDescriptorList::checkConditionNames() const {
    bool allKnown = true;
    for (const auto& entry : sets_) {
        for (const std::string& name : entry.second->getConditions()) {
            if (CCVI::getConditionItemNumber(name) == 0) {
                trace(TCSI::TL_ERROR, "Unknown Condition: " + name);
                // The loop goes on after a failure so that one run traces all unknown names.
                allKnown = false;
            }
        }
    }
    return allKnown;
}

}  // namespace CCV
