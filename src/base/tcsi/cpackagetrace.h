#pragma once
// A package's trace source and the one way to write into it. Each package
// declares one in its <pkg>trace.h:
//
//   inline TCSI::CPackageTrace trace{"PLA", TCSI::TL_WARNING};
//
// and writes `trace(TCSI::TL_ERROR, "text")`, `trace(level, category, text)`,
// or streams several values into `trace.writer(level).get()` when not null:
//
//   auto writer = trace.writer(TCSI::TL_INFO);
//   if (BTI::ITypedWriter* w = writer.get()) *w << "sending: " << *message;
//
// A level that is off costs a load and a compare, nothing is allocated.
// The source is made and registered when the object is built, in the static
// set-up before main, so that every source is listed (and set by its id) from
// the start. A static of another file that writes into it is built after it
// when it includes the package's trace header first.
//
// A package whose records carry a context (the file being read, say) names a
// function that returns the text put before each record's text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tcsi/ctracesource.h"

namespace TCSI {

class CPackageTrace {
public:
    using Prefix = std::string (*)();

    // The writer of one record while it lives (or while a pointer taken from
    // it does); none when the level is off.
    class CRecordWriter {
    public:
        CRecordWriter() = default;
        explicit CRecordWriter(const CTraceWriterPtr& writer) : writer_(writer) {}
        BTI::ITypedWriter* get() const { return writer_ ? writer_->get() : nullptr; }
        operator CTraceWriterPtr() const { return writer_ ? *writer_ : CTraceWriterPtr(); }

    private:
        std::optional<CTraceWriterPtr> writer_;
    };

    CPackageTrace(const char* name, int32_t defaultThreshold, Prefix prefix = nullptr);
    CPackageTrace(const CPackageTrace&) = delete;
    CPackageTrace& operator=(const CPackageTrace&) = delete;

    CTraceSource& source() const { return *source_; }
    const char* name() const { return name_; }
    bool isEnabled(int32_t level) const { return source().isTraceEnabled(level); }

    // The writer of one record, or none when the level is off for the source.
    // The prefix, if any, is written into it first.
    CRecordWriter writer(int32_t level, int32_t category = TC_DEFAULT) const {
        if (!isEnabled(level)) return CRecordWriter();
        return CRecordWriter(makeWriter(level, category));
    }

    // One record holding the text (after the prefix, as one value), when the
    // level is on.
    void operator()(int32_t level, std::string_view text) const { (*this)(level, TC_DEFAULT, text); }
    void operator()(int32_t level, int32_t category, std::string_view text) const {
        if (isEnabled(level)) write(level, category, text);
    }

private:
    CTraceWriterPtr makeWriter(int32_t level, int32_t category) const;
    void write(int32_t level, int32_t category, std::string_view text) const;

    const char* name_;
    Prefix prefix_;
    // Lives to the end of the process: records may be written from static
    // destructors and threads that outlive main.
    CTraceSource* const source_;
};

}  // namespace TCSI
