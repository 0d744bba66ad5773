#pragma once
// A fixed-capacity set of parameter ids 0..703, one bit each; a plain value.
#include <cstdint>
#include <vector>

namespace PARI {

class IParameterSet;

class CParamIdKeySet {
public:
    static constexpr uint32_t WORD_COUNT = 22;
    static constexpr int32_t ID_LIMIT = WORD_COUNT * 32;  // 704

    class CIterator {
    public:
        uint16_t bitPosition = 0;
        int32_t currentId = -1;
        uint32_t wordIndex = 0;
    };

    CParamIdKeySet() = default;
    explicit CParamIdKeySet(const std::vector<int32_t>& ids);
    explicit CParamIdKeySet(const IParameterSet& set);

    void assign(const std::vector<int32_t>& ids);

    void insert(int32_t id);
    void erase(int32_t id);
    bool contains(int32_t id) const;

    void clear();
    bool isEmpty() const;
    bool operator==(const CParamIdKeySet& other) const;

    CParamIdKeySet& operator|=(const CParamIdKeySet& other);
    CParamIdKeySet& operator&=(const CParamIdKeySet& other);
    CParamIdKeySet& operator-=(const CParamIdKeySet& other);
    CParamIdKeySet operator|(const CParamIdKeySet& other) const;
    CParamIdKeySet operator&(const CParamIdKeySet& other) const;
    CParamIdKeySet operator-(const CParamIdKeySet& other) const;

    void toVector(std::vector<int32_t>& ids) const;

    void begin(CIterator& it) const;
    bool findNext(CIterator& it) const;
    int32_t next(CIterator& it) const;

private:
    static uint32_t wordOf(int32_t id);
    static uint32_t maskOf(int32_t id);

    uint32_t words_[WORD_COUNT] = {};
};

}  // namespace PARI
