#pragma once
// A fixed ring of values: a push beyond the capacity overwrites the oldest.
#include <cstdint>
#include <vector>

namespace TTANG1 {

template <typename T>
class CRingBuffer {
public:
    explicit CRingBuffer(int32_t capacity) : data_(static_cast<std::size_t>(capacity > 0 ? capacity : 1)) {}

    void reset() { count_ = read_ = write_ = 0; }
    void push(T value) {
        const int32_t capacity = getCapacity();
        data_[static_cast<std::size_t>(write_)] = value;
        write_ = (write_ + 1) % capacity;
        if (count_ == capacity) {
            read_ = (read_ + 1) % capacity;
        } else {
            ++count_;
        }
    }
    bool pop(T& value) {
        if (count_ == 0) return false;
        value = data_[static_cast<std::size_t>(read_)];
        read_ = (read_ + 1) % getCapacity();
        --count_;
        return true;
    }
    // The stored values are the first getCount() elements (in storage order).
    const T* getData() const { return data_.data(); }
    int32_t getCount() const { return count_; }
    int32_t getCapacity() const { return static_cast<int32_t>(data_.size()); }

private:
    std::vector<T> data_;
    int32_t count_ = 0;
    int32_t read_ = 0;
    int32_t write_ = 0;
};

// The mean of the values added since the last average.
class CAverageFilter {
public:
    explicit CAverageFilter(int32_t length = 10) : buffer_(length) {}
    void add(double value) { buffer_.push(value); }
    int32_t getCount() const { return buffer_.getCount(); }
    double takeAverage() {
        double sum = 0.0, value = 0.0;
        int32_t n = 0;
        while (buffer_.pop(value)) {
            sum += value;
            ++n;
        }
        return n == 0 ? 0.0 : sum / n;
    }

private:
    CRingBuffer<double> buffer_;
};

}  // namespace TTANG1
