#pragma once
// An optional attribute with a default; the XML formats leave it out while it
// holds the default.
#include <string>

#include "seri/isimpleattribute.h"
#include "seri/valueio.h"
#include "fatal/assertionfailed.h"

namespace SERI {

template <class T>
class CSimpleOptionalAttribute : public ISimpleAttribute {
public:
    CSimpleOptionalAttribute(const char* name, T* value, const T& defaultValue)
        : ISimpleAttribute(name), value_(value), default_(defaultValue) {}

    // The member gets the default first, so a value the format does not deliver leaves it.
    IInputStreamer& read(IInputStreamer& streamer) override {
        TQX_CHECK(value_ != nullptr);
        *value_ = default_;
        readValue(streamer, *value_);
        return streamer;
    }

    IOutputStreamer& write(IOutputStreamer& streamer) override {
        TQX_CHECK(value_ != nullptr);
        writeValue(streamer, *value_);
        return streamer;
    }

    ISimpleAttribute* clone() override {
        auto* copy = new CSimpleOptionalAttribute<T>(getName(), value_, default_);
        copy->setAlias(getAlias());
        return copy;
    }

    bool isDefault() override { return value_ != nullptr && *value_ == default_; }
    bool isAlwaysWritten() override { return false; }

private:
    T* value_;
    T default_;
};

// The plain kinds most optional members are, compiled once (csimpleoptionalattribute.cpp).
extern template class CSimpleOptionalAttribute<bool>;
extern template class CSimpleOptionalAttribute<int32_t>;
extern template class CSimpleOptionalAttribute<uint32_t>;
extern template class CSimpleOptionalAttribute<float>;
extern template class CSimpleOptionalAttribute<std::string>;

}  // namespace SERI
