/*
 * Streams a map as a run of entries, each a simple attribute "Key" followed by a complex attribute
 * "Value". Reading takes them in the same order and builds each value through the factory by its
 * class name. The map owns its values: those it holds are deleted before reading, and new ones
 * that cannot be stored are deleted on the spot.
 */
#pragma once
// A map from std::string, unsigned short or unsigned long keys to objects of class T.
#include <map>
#include <string>

#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

template <class K, class T>
class CComplexMap : public ICollectionAttribute {
public:
    CComplexMap(const std::string& name, std::map<K, T*>* container, IComplexTypeFactory* factory)
        : ICollectionAttribute(name, static_cast<int32_t>(container->size())),
          factory_(factory),
          container_(container) {}

    IOutputStreamer& write(IOutputStreamer& streamer) override {
        for (auto& entry : *container_) {
            ISerContext* context = streamer.getContext();
            // Keys inside a std::map are const, while the attribute takes a pointer to a
            // changeable key, so a copy is used.
            K key = entry.first;
            CSimpleAttribute<K> keyAttribute("Key", &key, true);
            TQX_CHECK(entry.second != nullptr);
            CComplexAttribute valueAttribute("Value", static_cast<IComplexType*>(entry.second));
            // With user data 2 each entry is enclosed in an element. The lengths count bytes
            // without the terminator: "<e>" is 3, and "</e>" with carriage return and line feed is
            // 6.
            if (context->getUserData() == 2) {
                streamer.writeBytes("<e>", 3);
                context->addSimpleAttribute(keyAttribute);
                context->addComplexAttribute(valueAttribute);
                streamer.writeBytes("</e>\r\n", 6);
            } else {
                context->addSimpleAttribute(keyAttribute);
                context->addComplexAttribute(valueAttribute);
            }
            streamer.endObject();
        }
        return streamer;
    }

    // A value that is NULL or of another class is deleted and its entry skipped.
    IInputStreamer& read(IInputStreamer& streamer) override {
        // Clearing the map drops only the pointers, so the values are deleted first.
        for (auto& entry : *container_) delete entry.second;
        container_->clear();
        const int32_t size = getSize();
        // An error ends the loop early, and the entries read up to then stay in the map.
        for (int32_t i = 0; i < size && streamer.isGood() && streamer.getState() == IStreamer::eGood; ++i) {
            streamer.getContext();
            K key{};
            CSimpleAttribute<K> keyAttribute("Key", &key, true);
            streamer.readSimpleAttribute(&keyAttribute);
            IComplexType* p = nullptr;
            CComplexAttribute valueAttribute("Value", &p, factory_);
            streamer.readComplexAttribute(&valueAttribute);
            // A failed key read usually shows up here as well, since no value follows and the cast
            // gives null.
            T* value = dynamic_cast<T*>(p);
            if (value == nullptr) {
                delete p;
                trace(TCSI::TL_ERROR, std::string("Failed to read a ComplexMap-Value of ") + getName());
            } else if (!container_->emplace(key, value).second) {
                // A repeated key keeps its first value: keys 1, 2, 1 leave two entries, and the
                // third value is deleted because the map did not take it.
                delete value;
            }
            streamer.endObject();
        }
        return streamer;
    }

private:
    IComplexTypeFactory* factory_;
    std::map<K, T*>* container_;
};

}  // namespace SERI
