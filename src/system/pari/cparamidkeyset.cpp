#include "pari/cparamidkeyset.h"

#include "pari/iparameterset.h"
#include "fatal/assertionfailed.h"

namespace PARI {

uint32_t CParamIdKeySet::wordOf(int32_t id) {
    const auto word = static_cast<uint32_t>(id >> 5);
    TQX_CHECK(word < WORD_COUNT);
    return word;
}

uint32_t CParamIdKeySet::maskOf(int32_t id) {
    const int32_t bit = id % 32;
    TQX_CHECK(bit >= 0);
    return uint32_t{1} << bit;
}

CParamIdKeySet::CParamIdKeySet(const std::vector<int32_t>& ids) {
    for (int32_t id : ids) insert(id);
}

CParamIdKeySet::CParamIdKeySet(const IParameterSet& set) {
    IParameterSet::CIterator it;
    set.begin(it);
    for (int32_t id = set.getNextId(it); id != -1; id = set.getNextId(it)) insert(id);
}

void CParamIdKeySet::assign(const std::vector<int32_t>& ids) {
    clear();
    for (int32_t id : ids) insert(id);
}

void CParamIdKeySet::insert(int32_t id) {
    const uint32_t word = wordOf(id);
    words_[word] |= maskOf(id);
}

void CParamIdKeySet::erase(int32_t id) {
    const uint32_t mask = maskOf(id);
    words_[wordOf(id)] &= ~mask;
}

bool CParamIdKeySet::contains(int32_t id) const {
    const uint32_t word = wordOf(id);
    return (words_[word] & maskOf(id)) != 0;
}

void CParamIdKeySet::clear() {
    for (uint32_t& w : words_) w = 0;
}

bool CParamIdKeySet::isEmpty() const {
    for (uint32_t w : words_) {
        if (w != 0) return false;
    }
    return true;
}

bool CParamIdKeySet::operator==(const CParamIdKeySet& other) const {
    for (uint32_t i = 0; i < WORD_COUNT; ++i) {
        if (words_[i] != other.words_[i]) return false;
    }
    return true;
}

CParamIdKeySet& CParamIdKeySet::operator|=(const CParamIdKeySet& other) {
    for (uint32_t i = 0; i < WORD_COUNT; ++i) words_[i] |= other.words_[i];
    return *this;
}

CParamIdKeySet& CParamIdKeySet::operator&=(const CParamIdKeySet& other) {
    for (uint32_t i = 0; i < WORD_COUNT; ++i) words_[i] &= other.words_[i];
    return *this;
}

CParamIdKeySet& CParamIdKeySet::operator-=(const CParamIdKeySet& other) {
    for (uint32_t i = 0; i < WORD_COUNT; ++i) words_[i] &= ~other.words_[i];
    return *this;
}

CParamIdKeySet CParamIdKeySet::operator|(const CParamIdKeySet& other) const {
    CParamIdKeySet result(*this);
    result |= other;
    return result;
}

CParamIdKeySet CParamIdKeySet::operator&(const CParamIdKeySet& other) const {
    CParamIdKeySet result(*this);
    result &= other;
    return result;
}

CParamIdKeySet CParamIdKeySet::operator-(const CParamIdKeySet& other) const {
    CParamIdKeySet result(*this);
    result -= other;
    return result;
}

void CParamIdKeySet::toVector(std::vector<int32_t>& ids) const {
    ids.clear();
    CIterator it;
    begin(it);
    while (findNext(it)) ids.push_back(next(it));
}

void CParamIdKeySet::begin(CIterator& it) const {
    it.bitPosition = 0;
    it.currentId = -1;
    it.wordIndex = 0;
}

bool CParamIdKeySet::findNext(CIterator& it) const {
    while (it.wordIndex < WORD_COUNT) {
        const uint32_t word = words_[it.wordIndex];
        if (word == 0) {
            ++it.wordIndex;
            it.bitPosition = 0;
            continue;
        }
        while (it.bitPosition < 32) {
            const uint32_t byteIndex = it.bitPosition / 8u;
            if (((word >> (byteIndex * 8u)) & 0xFFu) == 0) {
                it.bitPosition = static_cast<uint16_t>(8u * (byteIndex + 1u));
            } else if ((word >> it.bitPosition) & 1u) {
                it.currentId = static_cast<int32_t>(it.wordIndex * 32u + it.bitPosition);
                return true;
            } else {
                ++it.bitPosition;
            }
        }
        ++it.wordIndex;
        it.bitPosition = 0;
    }
    it.currentId = -1;
    return false;
}

int32_t CParamIdKeySet::next(CIterator& it) const {
    ++it.bitPosition;
    return it.currentId;
}

}  // namespace PARI
