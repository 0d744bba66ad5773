#pragma once
// A regular expression of the standard library (ECMAScript), compiled in test support, so that a
// test file neither includes <regex> nor instantiates its templates (some 1,500 functions a unit).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// One match in a text: where the whole match lies, and each group (0 the whole match).
struct PatternMatch {
    std::size_t position;
    std::size_t length;
    std::vector<std::string> groups;  // empty where a group took no part
    std::vector<bool> matched;        // whether each group took part

    const std::string& operator[](std::size_t group) const { return groups[group]; }
};

class TextPattern {
public:
    explicit TextPattern(const std::string& expression);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    // Whether the whole text matches (std::regex_match).
    bool matchesWhole(const std::string& text) const;
    // Every match in the text, in order (std::sregex_iterator).
    std::vector<PatternMatch> findAll(const std::string& text) const;
    // The text with every match replaced by the format, $1 and its kin naming groups (std::regex_replace).
    std::string replaceAll(const std::string& text, const std::string& format) const;

private:
    struct Compiled;
    std::unique_ptr<const Compiled> compiled_;
};

}  // namespace testsupport
