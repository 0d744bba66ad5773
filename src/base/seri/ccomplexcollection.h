/*
 * Streams a vector of object pointers by wrapping each element in a temporary attribute named
 * "Element" and passing it to the streamer's context. Writing wraps existing objects, while
 * reading wraps a local null pointer that the factory fills by class name. The item count comes
 * from the base class and must be set before read() is called.
 */
#pragma once
// A collection of serialisable objects of class T held in a std::vector<T*>.
#include <string>
#include <vector>

#include "seri/ccomplexattribute.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

template <class T>
class CComplexCollection : public ICollectionAttribute {
public:
    // The size is taken from the vector now, so elements added later are not counted.
    CComplexCollection(const std::string& name, std::vector<T*>* container, IComplexTypeFactory* factory)
        : ICollectionAttribute(name, static_cast<int32_t>(container->size())),
          container_(container),
          factory_(factory) {}

    IOutputStreamer& write(IOutputStreamer& streamer) override {
        for (T* element : *container_) {
            TQX_CHECK(element != nullptr);
            ISerContext* context = streamer.getContext();
            CComplexAttribute attribute("Element", static_cast<IComplexType*>(element));
            context->addComplexAttribute(attribute);
            streamer.endObject();
        }
        return streamer;
    }

    // Reads while items remain and the streamer is good; items of another
    // class are skipped. Never grows the vector beyond what was read.
    IInputStreamer& read(IInputStreamer& streamer) override {
        // The vector is replaced at the end without deleting its elements, so old ones would be
        // lost.
        TQX_CHECK(container_->empty());
        std::vector<T*> items;
        int32_t n = getSize();
        // The count comes from the input, so a huge one ends at the first failed read instead of
        // reserving memory ahead.
        while (n > 0 && streamer.isGood() && streamer.getState() == IStreamer::eGood) {
            --n;
            ISerContext* context = streamer.getContext();
            IComplexType* p = nullptr;
            CComplexAttribute attribute("Element", &p, factory_);
            context->addComplexAttribute(attribute);
            streamer.endObject();
            // The cast gives null both for a missing object and for one of another class; deleting
            // null is harmless.
            T* item = dynamic_cast<T*>(p);
            if (item != nullptr) {
                items.push_back(item);
            } else {
                delete p;
                trace(TCSI::TL_ERROR, std::string("Failed to read a ComplexCollection-Item of ") + getName());
            }
        }
        if (!streamer.isGood()) trace(TCSI::TL_ERROR, std::string("Failed to read in ComplextCollection ") + getName());
        // If 5 items were announced and 2 skipped, the size becomes 3 and matches the vector
        // again.
        setSize(static_cast<int32_t>(items.size()));
        *container_ = std::move(items);
        return streamer;
    }

private:
    std::vector<T*>* container_;
    IComplexTypeFactory* factory_;
};

}  // namespace SERI
