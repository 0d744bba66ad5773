#pragma once
// A listing in progress; shared through reference-counted pointers.
#include <atomic>
#include <cstdint>

#include "fsai/cfileentry.h"

namespace FSAI {

class IFileEnumerator {
public:
    virtual ~IFileEnumerator() = default;
    // The current entry; the listing moves on. An empty entry when nothing is left.
    virtual CFileEntry next() = 0;
    virtual bool isValid() = 0;

    void addRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    std::atomic<uint32_t> refs_{0};
};

// Intrusive pointer on an enumerator: copies count up, the last one deletes it.
class FileEnumeratorPtr {
public:
    FileEnumeratorPtr() = default;
    FileEnumeratorPtr(IFileEnumerator* p) : p_(p) {  // NOLINT: implicit like a raw pointer
        if (p_) p_->addRef();
    }
    FileEnumeratorPtr(const FileEnumeratorPtr& o) : FileEnumeratorPtr(o.p_) {}
    FileEnumeratorPtr& operator=(const FileEnumeratorPtr& o) {
        if (o.p_) o.p_->addRef();
        if (p_) p_->release();
        p_ = o.p_;
        return *this;
    }
    ~FileEnumeratorPtr() {
        if (p_) p_->release();
    }
    IFileEnumerator* get() const { return p_; }
    IFileEnumerator* operator->() const;  // fatal when null
    bool isNull() const { return p_ == nullptr; }
    bool operator!() const { return p_ == nullptr; }

private:
    IFileEnumerator* p_ = nullptr;
};

}  // namespace FSAI
