#include "pari/cvariant.h"

#include <cmath>
#include <limits>
#include <new>

#include "bti/cbytearray.h"
#include "pari/refcount.h"
#include "mmu/cuntypedmempool.h"
#include "pari/recordpools.h"
#include "seri/attributes.h"
#include "seri/cstreamingerror.h"
#include "seri/cstringbufferwriter.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

// ---------------------------------------------------------------- allocation

void* CVariant::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CVariant));
    return variantPool().allocate();
}

void CVariant::operator delete(void* block) { variantPool().free(block); }

uint16_t CVariant::toIndex() const { return variantPool().getIndex(this); }

uint16_t CVariant::toIndex(const CVariant* variant) { return variant == nullptr ? NO_INDEX : variant->toIndex(); }

CVariant* CVariant::fromIndex(uint16_t index) {
    if (index == NO_INDEX) return nullptr;
    TQX_CHECK(index < POOL_SIZE);
    return static_cast<CVariant*>(variantPool().getBlock(index));
}

// -------------------------------------------------------------- construction

CVariant::CVariant() = default;

CVariant::CVariant(bool value) : type_(TYPE_BOOL) {
    value_.l = 0;
    value_.b = value;
}

CVariant::CVariant(int32_t value) : type_(TYPE_LONG) { value_.l = value; }

CVariant::CVariant(long value) : type_(TYPE_LONG) { value_.l = static_cast<int32_t>(value); }

CVariant::CVariant(float value) : type_(TYPE_FLOAT) { value_.f = value; }

CVariant::CVariant(const std::string& value) : type_(TYPE_STRING) { value_.s = new std::string(value); }

CVariant::CVariant(const char* value) : type_(TYPE_STRING) {
    value_.s = new std::string(value != nullptr ? value : "");
}

CVariant::CVariant(const std::vector<int32_t>& value) : type_(TYPE_LONG_VECTOR) {
    value_.lv = new std::vector<int32_t>(value);
}

CVariant::CVariant(const std::vector<double>& value) : type_(TYPE_DOUBLE_VECTOR) {
    value_.dv = new std::vector<double>(value);
}

CVariant::CVariant(const std::vector<std::string>& value) : type_(TYPE_STRING_VECTOR) {
    value_.sv = new std::vector<std::string>(value);
}

CVariant::CVariant(BTI::CByteArray* value) : type_(TYPE_BYTE_ARRAY) {
    TQX_CHECK(value != nullptr);
    value_.ba = value;
}

CVariant* CVariant::fromType(uint16_t type) {
    auto* v = new CVariant();
    v->type_ = type;
    switch (type) {
        case TYPE_STRING:
            v->value_.s = new std::string();
            break;
        case TYPE_LONG_VECTOR:
            v->value_.lv = new std::vector<int32_t>();
            break;
        case TYPE_DOUBLE_VECTOR:
            v->value_.dv = new std::vector<double>();
            break;
        case TYPE_STRING_VECTOR:
            v->value_.sv = new std::vector<std::string>();
            break;
        case TYPE_BYTE_ARRAY:
            v->value_.ba = new BTI::CByteArray();
            break;
        default:
            break;  // scalars start as 0, unknown codes hold nothing
    }
    return v;
}

CVariant::CVariant(float value, uint16_t type) : type_(type) {
    switch (type) {
        case TYPE_BOOL:
            value_.b = value != 0.0f;
            break;
        case TYPE_LONG:
            value_.l = truncateToLong(value);
            break;
        case TYPE_FLOAT:
            value_.f = value;
            break;
        default:
            TQX_FATAL();
    }
}

CVariant::CVariant(const CVariant& other) { copyFrom(other); }

CVariant::~CVariant() { releaseStorage(); }

CVariant* CVariant::clone(const CVariant* source) {
    TQX_CHECK(source != nullptr);
    return new CVariant(*source);
}

void CVariant::releaseStorage() {
    switch (type_) {
        case TYPE_STRING:
            delete value_.s;
            break;
        case TYPE_LONG_VECTOR:
            delete value_.lv;
            break;
        case TYPE_DOUBLE_VECTOR:
            delete value_.dv;
            break;
        case TYPE_STRING_VECTOR:
            delete value_.sv;
            break;
        case TYPE_BYTE_ARRAY:
            delete value_.ba;
            break;
        default:
            break;
    }
    value_.p = nullptr;
}

void CVariant::copyFrom(const CVariant& other) {
    type_ = other.type_;
    value_.p = nullptr;
    switch (type_) {
        case TYPE_STRING:
            value_.s = other.value_.s != nullptr ? new std::string(*other.value_.s) : nullptr;
            break;
        case TYPE_LONG_VECTOR:
            value_.lv = other.value_.lv != nullptr ? new std::vector<int32_t>(*other.value_.lv) : nullptr;
            break;
        case TYPE_DOUBLE_VECTOR:
            value_.dv = other.value_.dv != nullptr ? new std::vector<double>(*other.value_.dv) : nullptr;
            break;
        case TYPE_STRING_VECTOR:
            value_.sv = other.value_.sv != nullptr ? new std::vector<std::string>(*other.value_.sv) : nullptr;
            break;
        case TYPE_BYTE_ARRAY:
            value_.ba = other.value_.ba != nullptr ? new BTI::CByteArray(*other.value_.ba) : nullptr;
            break;
        default:
            value_ = other.value_;
            break;
    }
}

// ---------------------------------------------------------------- assignment

CVariant& CVariant::operator=(const CVariant& other) {
    if (&other == this) return *this;
    releaseStorage();
    copyFrom(other);
    return *this;
}

CVariant& CVariant::operator=(bool value) {
    releaseStorage();
    type_ = TYPE_BOOL;
    value_.b = value;
    return *this;
}

CVariant& CVariant::operator=(int32_t value) {
    releaseStorage();
    type_ = TYPE_LONG;
    value_.l = value;
    return *this;
}

CVariant& CVariant::operator=(float value) {
    releaseStorage();
    type_ = TYPE_FLOAT;
    value_.f = value;
    return *this;
}

CVariant& CVariant::operator=(double value) { return *this = static_cast<float>(value); }

CVariant& CVariant::operator=(const std::string& value) {
    auto* copy = new std::string(value);
    releaseStorage();
    type_ = TYPE_STRING;
    value_.s = copy;
    return *this;
}

CVariant& CVariant::operator=(const char* value) { return *this = std::string(value != nullptr ? value : ""); }

CVariant& CVariant::operator=(const std::vector<int32_t>& value) {
    auto* copy = new std::vector<int32_t>(value);
    releaseStorage();
    type_ = TYPE_LONG_VECTOR;
    value_.lv = copy;
    return *this;
}

CVariant& CVariant::operator=(const std::vector<double>& value) {
    auto* copy = new std::vector<double>(value);
    releaseStorage();
    type_ = TYPE_DOUBLE_VECTOR;
    value_.dv = copy;
    return *this;
}

CVariant& CVariant::operator=(const std::vector<std::string>& value) {
    auto* copy = new std::vector<std::string>(value);
    releaseStorage();
    type_ = TYPE_STRING_VECTOR;
    value_.sv = copy;
    return *this;
}

CVariant& CVariant::operator=(const BTI::CByteArray& value) {
    auto* copy = new BTI::CByteArray(value);
    releaseStorage();
    type_ = TYPE_BYTE_ARRAY;
    value_.ba = copy;
    return *this;
}

void CVariant::clear() {
    releaseStorage();
    type_ = TYPE_NULL;
}

// --------------------------------------------------------------- conversions

bool CVariant::asBool() const {
    switch (type_) {
        case TYPE_BOOL:
            return value_.b;
        case TYPE_LONG:
            return value_.l != 0;
        case TYPE_FLOAT:
            return value_.f != 0.0f;
        default:
            TQX_FATAL();
    }
}

// The readings asLong, asFloat and asDouble leave to the source.
int32_t CVariant::convertedLong() const {
    switch (type_) {
        case TYPE_BOOL:
            return value_.b ? 1 : 0;
        case TYPE_FLOAT:
            return truncateToLong(value_.f);
        default:
            TQX_FATAL();
    }
}

float CVariant::convertedFloat() const {
    switch (type_) {
        case TYPE_BOOL:
            return value_.b ? 1.0f : 0.0f;
        case TYPE_LONG:
            return static_cast<float>(value_.l);
        default:
            TQX_FATAL();
    }
}

double CVariant::convertedDouble() const {
    switch (type_) {
        case TYPE_BOOL:
            return value_.b ? 1.0 : 0.0;
        case TYPE_LONG:
            return static_cast<double>(value_.l);
        default:
            TQX_FATAL();
    }
}

const std::string& CVariant::asString() const {
    TQX_CHECK(type_ == TYPE_STRING && value_.s != nullptr);
    return *value_.s;
}

const std::vector<int32_t>& CVariant::getLongVector() const {
    TQX_CHECK(type_ == TYPE_LONG_VECTOR && value_.lv != nullptr);
    return *value_.lv;
}

const std::vector<double>& CVariant::getDoubleVector() const {
    TQX_CHECK(type_ == TYPE_DOUBLE_VECTOR && value_.dv != nullptr);
    return *value_.dv;
}

const std::vector<std::string>& CVariant::getStringVector() const {
    TQX_CHECK(type_ == TYPE_STRING_VECTOR && value_.sv != nullptr);
    return *value_.sv;
}

const BTI::CByteArray& CVariant::getByteArray() const {
    TQX_CHECK(type_ == TYPE_BYTE_ARRAY && value_.ba != nullptr);
    return *value_.ba;
}

std::string& CVariant::stringRef() {
    TQX_CHECK(type_ == TYPE_STRING && value_.s != nullptr);
    return *value_.s;
}

std::vector<int32_t>& CVariant::longVectorRef() {
    TQX_CHECK(type_ == TYPE_LONG_VECTOR && value_.lv != nullptr);
    return *value_.lv;
}

std::vector<double>& CVariant::doubleVectorRef() {
    TQX_CHECK(type_ == TYPE_DOUBLE_VECTOR && value_.dv != nullptr);
    return *value_.dv;
}

std::vector<std::string>& CVariant::stringVectorRef() {
    TQX_CHECK(type_ == TYPE_STRING_VECTOR && value_.sv != nullptr);
    return *value_.sv;
}

BTI::CByteArray& CVariant::byteArrayRef() {
    TQX_CHECK(type_ == TYPE_BYTE_ARRAY && value_.ba != nullptr);
    return *value_.ba;
}

// ---------------------------------------------------------------- comparison

bool CVariant::equals(const CVariant* a, const CVariant* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    if (a->type_ != b->type_) return false;
    switch (a->type_) {
        case TYPE_NULL:
            return true;
        case TYPE_BOOL:
            return a->value_.b == b->value_.b;
        case TYPE_LONG:
            return a->value_.l == b->value_.l;
        case TYPE_FLOAT:
            return static_cast<double>(a->value_.f) == static_cast<double>(b->value_.f);
        case TYPE_STRING:
            return a->asString() == b->asString();
        default:
            return false;  // vectors and byte arrays: only the same object
    }
}

bool CVariant::equalsAs(const CVariant* a, const CVariant* b, uint16_t type) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    switch (type) {
        case TYPE_BOOL:
            return a->asBool() == b->asBool();
        case TYPE_LONG:
            return a->asLong() == b->asLong();
        case TYPE_FLOAT:
            return a->asFloat() == b->asFloat();
        case TYPE_STRING:
            return a->asString() == b->asString();
        default:
            return false;
    }
}

namespace {
// -1, 0, 1 comparing a with b as the type; 2 for a type that does not compare.
int compareAs(const CVariant* a, const CVariant* b, uint16_t type) {
    switch (type) {
        case CVariant::TYPE_BOOL:
            return static_cast<int>(a->asBool()) - static_cast<int>(b->asBool());
        case CVariant::TYPE_LONG: {
            const int32_t x = a->asLong(), y = b->asLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case CVariant::TYPE_FLOAT: {
            const float x = a->asFloat(), y = b->asFloat();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case CVariant::TYPE_STRING: {
            const int c = a->asString().compare(b->asString());  // byte order
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        default:
            return 2;
    }
}
}  // namespace

bool CVariant::greaterThan(const CVariant* a, const CVariant* b, uint16_t type) {
    if (a == nullptr || b == nullptr) return false;
    return compareAs(a, b, type) == 1;
}

bool CVariant::lessThan(const CVariant* a, const CVariant* b, uint16_t type) {
    if (a == nullptr || b == nullptr) return false;
    return compareAs(a, b, type) == -1;
}

// ---------------------------------------------------------------- arithmetic

CVariant* CVariant::add(const CVariantPtr& operand) const {
    TQX_CHECK(type_ == TYPE_LONG || type_ == TYPE_FLOAT || type_ == TYPE_STRING);
    const CVariant* other = operand.get();
    if (other == nullptr) return nullptr;
    switch (type_) {
        case TYPE_LONG: {
            const int64_t sum = static_cast<int64_t>(asLong()) + other->asLong();
            return new CVariant(truncateToLong(static_cast<double>(sum)));
        }
        case TYPE_FLOAT:
            return new CVariant(static_cast<float>(static_cast<double>(asFloat()) + other->asFloat()));
        default:
            return new CVariant(asString() + other->asString());
    }
}

// ------------------------------------------------------------------ counting

void CVariant::addRef() const { countUp(count_); }

void CVariant::release() const {
    if (countDown(count_) == 0) delete const_cast<CVariant*>(this);
}

CVariant* CVariantPtr::operator->() const {
    TQX_CHECK(variant_ != nullptr);
    return variant_;
}

CVariant& CVariantPtr::operator*() const {
    TQX_CHECK(variant_ != nullptr);
    return *variant_;
}

// --------------------------------------------------------------- text form

void CVariant::toString(std::string& text) const {
    SERI::CStringBufferWriter writer(&text, nullptr, 0);
    switch (type_) {
        case TYPE_BOOL:
            writer << value_.b;
            break;
        case TYPE_LONG:
            writer << value_.l;
            break;
        case TYPE_FLOAT:
            writer << value_.f;
            break;
        case TYPE_STRING:
            writer << asString();
            break;
        case TYPE_LONG_VECTOR:
            for (int32_t v : getLongVector()) writer << v;
            break;
        case TYPE_DOUBLE_VECTOR:
            for (double v : getDoubleVector()) writer << v;
            break;
        case TYPE_STRING_VECTOR:
            for (const std::string& v : getStringVector()) writer << v;
            break;
        case TYPE_BYTE_ARRAY:
            writer << getByteArray();
            break;
        default:
            break;
    }
}

// ----------------------------------------------------------- serialisation

void CVariant::describeValue(SERI::ISerContext& context, const char* name) {
    switch (type_) {
        case TYPE_BOOL: {
            SERI::addAttribute(context, name, value_.b);
            break;
        }
        case TYPE_LONG: {
            SERI::addAttribute(context, name, value_.l);
            break;
        }
        case TYPE_FLOAT: {
            SERI::addAttribute(context, name, value_.f);
            break;
        }
        case TYPE_STRING: {
            SERI::addAttribute(context, name, stringRef());
            break;
        }
        case TYPE_LONG_VECTOR: {
            SERI::addCollection(context, name, longVectorRef());
            break;
        }
        case TYPE_DOUBLE_VECTOR: {
            SERI::addCollection(context, name, doubleVectorRef());
            break;
        }
        case TYPE_STRING_VECTOR: {
            SERI::addCollection(context, name, stringVectorRef());
            break;
        }
        case TYPE_BYTE_ARRAY: {
            SERI::addAttribute(context, name, byteArrayRef());
            break;
        }
        default:
            break;
    }
}

CVariant::CStreamer::CStreamer() = default;

CVariant::CStreamer::CStreamer(CVariantPtr* variable) : variable_(variable) {
    if (variable_ != nullptr && variable_->get() != nullptr) type_ = variable_->get()->getType();
}

void CVariant::CStreamer::describeAttributes(SERI::ISerContext& context) {
    if (variable_ != nullptr && variable_->get() != nullptr) variable_->get()->describeValue(context, "VARIANT_VALUE");
}

SERI::IInputStreamer& CVariant::CStreamer::read(SERI::IInputStreamer& streamer) {
    TQX_CHECK(variable_ != nullptr && variable_->isNull());
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) {
        SERI::addAttribute(*context, "VARIANT_TYPE", type_);
    }
    streamer.endObject();
    if (type_ == TYPE_NULL || !streamer.isGood()) return streamer;
    if (type_ > TYPE_BYTE_ARRAY) {
        // A type code from outside that no variant holds: refused as a bad format.
        SERI::CStreamingError::reportBadFormat(static_cast<int32_t>(streamer.getPosition()), "VARIANT_TYPE");
        streamer.setState(SERI::IStreamer::eBadFormat);
        type_ = TYPE_NULL;
        return streamer;
    }
    TQX_CHECK(variable_->isNull());
    *variable_ = CVariant::fromType(type_);
    return IComplexType::read(streamer);
}

SERI::IOutputStreamer& CVariant::CStreamer::write(SERI::IOutputStreamer& streamer) {
    type_ = (variable_ != nullptr && variable_->get() != nullptr) ? variable_->get()->getType() : 0;
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) {
        SERI::addAttribute(*context, "VARIANT_TYPE", type_);
    }
    streamer.endObject();
    if (variable_ != nullptr && variable_->get() != nullptr) IComplexType::write(streamer);
    return streamer;
}

}  // namespace PARI
