#pragma once
// The value of a parameter: a small reference-counted record holding a bool,
// long, float, string, vector of longs, doubles or strings, or a byte array.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "seri/icomplextype.h"

namespace BTI {
class CByteArray;
}
namespace SERI {
class ISerContext;
}

namespace PARI {

class CVariantPtr;

class CVariant {
public:
    enum EType : uint16_t {
        TYPE_NULL = 0,
        TYPE_BOOL = 1,
        TYPE_LONG = 2,
        TYPE_FLOAT = 3,
        TYPE_STRING = 4,
        TYPE_LONG_VECTOR = 5,
        TYPE_DOUBLE_VECTOR = 6,
        TYPE_STRING_VECTOR = 7,
        TYPE_BYTE_ARRAY = 8,
    };
    static constexpr uint16_t NO_INDEX = 0xFFFF;
    static constexpr uint16_t POOL_SIZE = 40000;

    // Streams the variant held by a caller's variant-pointer variable.
    class CStreamer : public SERI::IComplexType {
    public:
        CStreamer();
        explicit CStreamer(CVariantPtr* variable);

        SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
        const char* getClassName() override { return "VARIANT"; }
        SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return objectId_; }
        void setObjectId(uint16_t id) override { objectId_ = id; }

    private:
        uint16_t objectId_ = 0;
        CVariantPtr* variable_ = nullptr;
        uint16_t type_ = 0;
    };

    CVariant();
    explicit CVariant(bool value);
    explicit CVariant(int32_t value);
    explicit CVariant(long value);
    explicit CVariant(float value);
    explicit CVariant(const std::string& value);
    explicit CVariant(const char* value);
    explicit CVariant(const std::vector<int32_t>& value);
    explicit CVariant(const std::vector<double>& value);
    explicit CVariant(const std::vector<std::string>& value);
    // Takes over the byte array (no copy); null is fatal.
    explicit CVariant(BTI::CByteArray* value);
    // A variant of the type holding its empty value.
    static CVariant* fromType(uint16_t type);
    // Types 1, 2 (truncated toward zero, saturated), 3; other types are fatal.
    CVariant(float value, uint16_t type);
    CVariant(const CVariant& other);
    ~CVariant();

    static CVariant* clone(const CVariant* source);

    CVariant& operator=(const CVariant& other);
    CVariant& operator=(bool value);
    CVariant& operator=(int32_t value);
    CVariant& operator=(float value);
    CVariant& operator=(double value);
    CVariant& operator=(const std::string& value);
    CVariant& operator=(const char* value);
    CVariant& operator=(const std::vector<int32_t>& value);
    CVariant& operator=(const std::vector<double>& value);
    CVariant& operator=(const std::vector<std::string>& value);
    CVariant& operator=(const BTI::CByteArray& value);
    void clear();

    uint16_t getType() const { return type_; }
    bool isNull() const { return type_ == TYPE_NULL; }
    bool isBool() const { return type_ == TYPE_BOOL; }
    bool isLong() const { return type_ == TYPE_LONG; }
    bool isFloat() const { return type_ == TYPE_FLOAT; }
    bool isReal() const { return type_ == TYPE_FLOAT; }
    bool isString() const { return type_ == TYPE_STRING; }
    bool isLongVector() const { return type_ == TYPE_LONG_VECTOR; }
    bool isDoubleVector() const { return type_ == TYPE_DOUBLE_VECTOR; }
    bool isStringVector() const { return type_ == TYPE_STRING_VECTOR; }
    bool isByteArray() const { return type_ == TYPE_BYTE_ARRAY; }
    bool isNumeric() const { return type_ == TYPE_LONG || type_ == TYPE_FLOAT; }

    // Numeric readings of a bool, long or float; other types are fatal. A long read as a long and
    // a float as a float or double are read here, the others in the source.
    bool asBool() const;
    int32_t asLong() const { return type_ == TYPE_LONG ? value_.l : convertedLong(); }
    float asFloat() const { return type_ == TYPE_FLOAT ? value_.f : convertedFloat(); }
    double asDouble() const {
        // Five decimals kept; beyond the 32-bit range the scaled value saturates.
        if (type_ == TYPE_FLOAT)
            return static_cast<double>(truncateToLong(static_cast<double>(value_.f) * 100000.0)) / 100000.0;
        return convertedDouble();
    }
    const std::string& asString() const;

    const std::vector<int32_t>& getLongVector() const;
    const std::vector<double>& getDoubleVector() const;
    const std::vector<std::string>& getStringVector() const;
    const BTI::CByteArray& getByteArray() const;

    // The value of a variant of that type, to stream into; a typed variant always holds its storage.
    std::string& stringRef();
    std::vector<int32_t>& longVectorRef();
    std::vector<double>& doubleVectorRef();
    std::vector<std::string>& stringVectorRef();
    BTI::CByteArray& byteArrayRef();

    static bool equals(const CVariant* a, const CVariant* b);
    static bool equalsAs(const CVariant* a, const CVariant* b, uint16_t type);
    static bool greaterThan(const CVariant* a, const CVariant* b, uint16_t type);
    static bool lessThan(const CVariant* a, const CVariant* b, uint16_t type);

    // A new variant of this variant's type (2, 3 or 4; others fatal); null for a null operand.
    CVariant* add(const CVariantPtr& operand) const;

    void toString(std::string& text) const;
    void describeValue(SERI::ISerContext& context, const char* name);

    void addRef() const;
    void release() const;
    uint32_t getRefCount() const { return count_.load(); }

    uint16_t toIndex() const;
    static uint16_t toIndex(const CVariant* variant);
    static CVariant* fromIndex(uint16_t index);

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Converts a float to a long: truncated toward zero, saturated to the 32-bit range; NaN is 0.
    static int32_t truncateToLong(double value) {
        if (value != value) return 0;
        if (value >= 2147483647.0) return INT32_MAX;
        if (value <= -2147483648.0) return INT32_MIN;
        return static_cast<int32_t>(value);  // truncates toward zero
    }

private:
    int32_t convertedLong() const;
    float convertedFloat() const;
    double convertedDouble() const;
    void releaseStorage();
    void copyFrom(const CVariant& other);

    mutable std::atomic<uint32_t> count_{0};
    uint16_t type_ = TYPE_NULL;
    union {
        bool b;
        int32_t l;
        float f;
        std::string* s;
        std::vector<int32_t>* lv;
        std::vector<double>* dv;
        std::vector<std::string>* sv;
        BTI::CByteArray* ba;
        void* p;
    } value_{};
};

// The counted handle of a variant: holding one counts it up.
class CVariantPtr {
public:
    CVariantPtr() = default;
    CVariantPtr(CVariant* variant)
        : variant_(variant)  // NOLINT: implicit like a raw pointer
    {
        if (variant_ != nullptr) variant_->addRef();
    }
    CVariantPtr(const CVariantPtr& other) : CVariantPtr(other.variant_) {}
    CVariantPtr& operator=(const CVariantPtr& other) {
        reset(other.variant_);
        return *this;
    }
    CVariantPtr& operator=(CVariant* variant) {
        reset(variant);
        return *this;
    }
    ~CVariantPtr() { reset(nullptr); }

    CVariant* get() const { return variant_; }
    CVariant* operator->() const;
    CVariant& operator*() const;
    bool isNull() const { return variant_ == nullptr; }
    bool operator!() const { return variant_ == nullptr; }
    void reset(CVariant* variant) {
        if (variant == variant_) return;
        if (variant != nullptr) variant->addRef();
        CVariant* old = variant_;
        variant_ = variant;
        if (old != nullptr) old->release();
    }

private:
    CVariant* variant_ = nullptr;
};

}  // namespace PARI
