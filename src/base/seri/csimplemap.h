/*
 * Streams a float map as a run of Key and Value attributes, one pair per entry. Writing goes
 * through the streamer's context, so the context decides the form of a pair, while reading calls
 * the streamer directly and rebuilds the map by insertion.
 */
#pragma once
// A map of float keys to float values held in a smart map (M offers clear,
// insert (key, value), size and its sorted entries as pairs).
#include <string>

#include "seri/csimpleattribute.h"
#include "seri/icollectionattribute.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace SERI {

template <class M>
class CSimpleMap : public ICollectionAttribute {
public:
    // The container is asked for its size here, so it must not be null; it is pointed to, not
    // copied.
    CSimpleMap(const std::string& name, M* container)
        : ICollectionAttribute(name, static_cast<int32_t>(container->size())), container_(container) {}

    IOutputStreamer& write(IOutputStreamer& streamer) override {
        for (const auto& entry : container_->getEntries()) {
            ISerContext* context = streamer.getContext();
            // Local copies, because the attribute takes a pointer to a value it could change.
            float key = entry.first;
            float value = entry.second;
            CSimpleAttribute<float> keyAttribute("Key", &key, true);
            CSimpleAttribute<float> valueAttribute("Value", &value, true);
            const bool wrapped = context->getUserData() == 2;
            // The lengths count the bytes of the literals without their terminator: 6 is four
            // characters plus CR and LF.
            if (wrapped) streamer.writeBytes("<e>", 3);
            context->addSimpleAttribute(keyAttribute);
            context->addSimpleAttribute(valueAttribute);
            if (wrapped) streamer.writeBytes("</e>\r\n", 6);
            streamer.endObject();
        }
        return streamer;
    }

    IInputStreamer& read(IInputStreamer& streamer) override {
        container_->clear();
        const int32_t size = getSize();
        // The size is an upper limit: no further entry is started once the input has ended or the
        // state has left eGood.
        for (int32_t i = 0; i < size && streamer.isGood() && streamer.getState() == IStreamer::eGood; ++i) {
            streamer.getContext();
            float key = 0.0f;
            float value = 0.0f;
            CSimpleAttribute<float> keyAttribute("Key", &key, true);
            CSimpleAttribute<float> valueAttribute("Value", &value, true);
            streamer.readSimpleAttribute(&keyAttribute);
            streamer.readSimpleAttribute(&valueAttribute);
            container_->insert(key, value);
            streamer.endObject();
        }
        return streamer;
    }

private:
    M* container_;
};

}  // namespace SERI
