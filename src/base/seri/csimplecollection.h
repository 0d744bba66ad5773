#pragma once
// A collection of plain values: a std::vector of long, unsigned long,
// unsigned short, double or std::string, or a std::deque<unsigned short>.
#include <string>

#include "seri/icollectionattribute.h"
#include "seri/valueio.h"

namespace SERI {

template <class C>
class CSimpleCollection : public ICollectionAttribute {
public:
    CSimpleCollection(const std::string& name, C* container)
        : ICollectionAttribute(name, static_cast<int32_t>(container->size())), container_(container) {}

    IOutputStreamer& write(IOutputStreamer& streamer) override {
        for (const auto& value : *container_) writeValue(streamer, value);
        return streamer;
    }

    // The announced size comes from outside: elements are appended one by one
    // while the input delivers them, so a size the input cannot hold allocates
    // nothing beyond what was read; an input that runs out is a read error.
    // An element whose read failed is not kept.
    IInputStreamer& read(IInputStreamer& streamer) override {
        container_->clear();
        const int32_t size = getSize();
        int32_t i = 0;
        for (; i < size && streamer.isGood() && streamer.getState() == IStreamer::eGood; ++i) {
            typename C::value_type value{};
            readValue(streamer, value);
            if (streamer.getState() != IStreamer::eGood) break;
            container_->push_back(value);
        }
        if (static_cast<int32_t>(container_->size()) < size) {
            if (streamer.getState() == IStreamer::eGood) streamer.setState(IStreamer::eReadWriteError);
            setSize(static_cast<int32_t>(container_->size()));
        }
        return streamer;
    }

private:
    C* container_;
};

}  // namespace SERI
