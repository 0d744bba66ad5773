/*
 * Compiles a regular expression once, on construction, and runs each match, search and replacement
 * against that compiled form.
 */
#include "support/textpattern.h"

#include <regex>

namespace testsupport {

struct TextPattern::Compiled {
    std::regex expression;
};

TextPattern::TextPattern(const std::string& expression) : compiled_(new Compiled{std::regex(expression)}) {}

// Defined here because unique_ptr needs the complete Compiled to delete it.
TextPattern::~TextPattern() = default;

bool TextPattern::matchesWhole(const std::string& text) const { return std::regex_match(text, compiled_->expression); }

std::vector<PatternMatch> TextPattern::findAll(const std::string& text) const {
    std::vector<PatternMatch> matches;
    for (std::sregex_iterator m(text.begin(), text.end(), compiled_->expression), end; m != end; ++m) {
        // Positions count from the start of the text, not from the previous match: the pattern a+
        // in "baab" gives position 1 and length 2.
        PatternMatch match{static_cast<std::size_t>(m->position(0)), static_cast<std::size_t>(m->length(0)), {}, {}};
        for (std::size_t group = 0; group < m->size(); ++group) {
            match.groups.push_back((*m)[group].str());
            match.matched.push_back((*m)[group].matched);
        }
        matches.push_back(std::move(match));
    }
    return matches;
}

std::string TextPattern::replaceAll(const std::string& text, const std::string& format) const {
    return std::regex_replace(text, compiled_->expression, format);
}

}  // namespace testsupport
