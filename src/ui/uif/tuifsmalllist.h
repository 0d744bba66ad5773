#pragma once
// A list of a few trivially copyable values kept in the owner itself: up to N without an
// allocation, all of them in a vector of their own beyond that. The order is the order of
// insertion; an erase keeps it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace UIF {

template <class T, size_t N>
class TUIFSmallList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    TUIFSmallList() = default;
    TUIFSmallList(const TUIFSmallList&) = delete;
    TUIFSmallList& operator=(const TUIFSmallList&) = delete;

    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size_ - 1]; }

    void push_back(T value) {
        if (size_ < N) {
            inline_[size_++] = value;
            return;
        }
        if (!more_) more_ = std::make_unique<std::vector<T>>();
        if (size_ == N) {
            more_->reserve(2 * N);
            more_->assign(inline_, inline_ + N);
        }
        more_->push_back(value);
        ++size_;
    }

    void erase(const T* at) {
        const auto index = static_cast<size_t>(at - data());
        if (size_ <= N) {
            std::copy(inline_ + index + 1, inline_ + size_, inline_ + index);
        } else {
            more_->erase(more_->begin() + static_cast<std::ptrdiff_t>(index));
            if (size_ - 1 == N) {
                std::copy(more_->begin(), more_->end(), inline_);
                more_->clear();
            }
        }
        --size_;
    }

    // Hands the values to the other (empty) list and leaves this one empty.
    void moveTo(TUIFSmallList& other) {
        std::swap(inline_, other.inline_);
        std::swap(more_, other.more_);
        std::swap(size_, other.size_);
        clear();
    }

    void clear() {
        size_ = 0;
        if (more_) more_->clear();
    }

private:
    T* data() { return size_ <= N ? inline_ : more_->data(); }
    const T* data() const { return size_ <= N ? inline_ : more_->data(); }

    T inline_[N] = {};
    std::unique_ptr<std::vector<T>> more_;
    size_t size_ = 0;
};

}  // namespace UIF
