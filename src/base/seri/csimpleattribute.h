#pragma once
// A mandatory attribute over a member of type T (long fields are int32_t). With
// a written value it writes that value and reads into the member.
#include <string>

#include "seri/isimpleattribute.h"
#include "seri/valueio.h"
#include "fatal/assertionfailed.h"

namespace SERI {

template <class T>
class CSimpleAttribute : public ISimpleAttribute {
public:
    CSimpleAttribute(const char* name, T* value, bool alwaysWritten, const T* written = nullptr)
        : ISimpleAttribute(name), value_(value), written_(written), alwaysWritten_(alwaysWritten) {}

    IInputStreamer& read(IInputStreamer& streamer) override {
        TQX_CHECK(value_ != nullptr);
        readValue(streamer, *value_);
        return streamer;
    }

    IOutputStreamer& write(IOutputStreamer& streamer) override {
        TQX_CHECK(value_ != nullptr);
        writeValue(streamer, written_ != nullptr ? *written_ : *value_);
        return streamer;
    }

    ISimpleAttribute* clone() override {
        auto* copy = new CSimpleAttribute<T>(getName(), value_, alwaysWritten_, written_);
        copy->setAlias(getAlias());
        return copy;
    }

    bool isAlwaysWritten() override { return alwaysWritten_; }

private:
    T* value_;
    const T* written_;
    bool alwaysWritten_;
};

// The plain kinds most members are, compiled once (csimpleattribute.cpp).
extern template class CSimpleAttribute<bool>;
extern template class CSimpleAttribute<int16_t>;
extern template class CSimpleAttribute<uint16_t>;
extern template class CSimpleAttribute<int32_t>;
extern template class CSimpleAttribute<uint32_t>;
extern template class CSimpleAttribute<float>;
extern template class CSimpleAttribute<double>;
extern template class CSimpleAttribute<std::string>;

}  // namespace SERI
