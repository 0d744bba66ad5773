/*
 * Finds which pictures stand on widgets that have a help page, and judges whether a picture's
 * meaning fits the page's text. The first half gathers templates and look blocks from all the
 * files, then walks each file's expanded rows, handing help pages down by indentation. The second
 * half strips the page's tags and compares word lists: first for any shared word, then for
 * negation and run mode. The halves share no state; a caller takes the uses from the first and
 * brings each meaning and page to the second.
 */
#include "picturehelp.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "layouttemplates.h"
#include "tablewords.h"

namespace uitables {

namespace {

// The names a line spells: its identifiers, quoted or not.
std::vector<std::string> namesIn(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    // The added space ends the last name, which would otherwise never be pushed.
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            name += c;
            continue;
        }
        if (!name.empty()) names.push_back(name);
        name.clear();
    }
    return names;
}

// The words that carry meaning, in lower case: three letters or more and not in the list. Whatever
// is not a letter splits, so "tie-off" gives only "tie", "off" being a joining word.
std::vector<std::string> wordsOfText(const std::string& text) {
    // Joining words, and the words every page of the machine says.
    static const std::set<std::string> kJoining = {
        "the",     "and",   "for",     "its",      "with",   "from",    "into",    "each",     "all",
        "one",     "off",   "out",     "own",      "this",   "that",    "are",     "you",      "your",
        "can",     "not",   "has",     "when",     "then",   "there",   "again",   "touch",    "opens",
        "chooses", "page",  "pattern", "patterns", "design", "designs", "machine", "selected", "screen",
        "button",  "value", "shows",   "sews",     "others"};
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (word.size() >= 3 && !kJoining.count(word)) words.push_back(word);
        word.clear();
    }
    return words;
}

// The text's words in lower case, a hyphenated word as one ("tie-off").
std::vector<std::string> plainWordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        const unsigned char u = static_cast<unsigned char>(c);
        // A hyphen counts only once a word has begun, so a dash standing alone makes no word.
        // "tie-off" stays whole and is not taken for the word "off" by the negation checks.
        if (std::isalpha(u) || (c == '-' && !word.empty())) {
            word += static_cast<char>(std::tolower(u));
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    return words;
}

// Whether a word names the run mode: "sewing" itself, or a form of "embroider".
bool runModeSaid(const std::vector<std::string>& words, const std::string& mode) {
    // "sewing" must match exactly, so "sews" does not name the mode; "embroider" matches as a
    // prefix and takes in "embroidery" and "embroidered".
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return mode == "sewing" ? w == "sewing" : w.rfind(mode, 0) == 0; });
}

// Two forms of one word: the shorter is the start of the longer, or both share their first five
// letters.
bool sameWord(const std::string& a, const std::string& b) {
    // The comparison stops at the shorter length, so neither string is read past its end. An empty
    // word would match anything, but wordsOfText yields none that short.
    const size_t shorter = std::min(a.size(), b.size());
    const auto differ = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(shorter), b.begin());
    const size_t common = static_cast<size_t>(differ.first - a.begin());
    if (common == shorter || common >= 5) return true;
    // A word inside a compound: crumb in breadcrumb.
    const std::string& longer = a.size() < b.size() ? b : a;
    // The four-letter minimum keeps short endings from matching: "pin" is not found in "spin",
    // while "crumb" is found in "breadcrumb".
    return shorter >= 4 && longer.compare(longer.size() - shorter, shorter, a.size() < b.size() ? a : b) == 0;
}

// Works in two passes, because a row may use a template or look from any of the files: all
// definitions are collected before the first row is expanded. Throws Fault on malformed input,
// which pictureUsesOf turns into its error.
std::vector<PictureUse> usesOf(const std::vector<Source>& files, const std::function<bool(const std::string&)>& known) {
    LayoutTemplates templates;
    std::vector<std::vector<Line>> rest;
    for (const Source& source : files) rest.push_back(templates.define(source, linesOf(source)));
    // The looks' blocks: "look NAME ..." at the margin, its items indented below it; a common
    // look's line "common ID ..." at the margin, whose pictures a look or a row taking it shows.
    std::map<std::string, std::vector<std::string>> looks;
    std::map<std::string, std::vector<std::string>> commons;
    // Adds the known pictures in a text to a block, with those of each common look it names. The
    // common's list is copied as it stands, so a common look has to come before the looks that
    // take it.
    const auto add = [&](const std::string& text, std::vector<std::string>& block) {
        for (const std::string& name : namesIn(text)) {
            if (known(name)) block.push_back(name);
            const auto common = commons.find(name);
            if (common != commons.end()) block.insert(block.end(), common->second.begin(), common->second.end());
        }
    };
    for (const std::vector<Line>& lines : rest) {
        std::vector<std::string>* block = nullptr;
        for (const Line& line : lines) {
            if (line.indent == 0) {
                const std::vector<std::string> words = wordsOf(line.text);
                // Any other line at the margin ends the block. The pointer stays good while looks
                // grows, since a map does not move its elements, and a repeated name adds to the
                // same list.
                block = words.size() >= 2 && words[0] == "look" ? &looks[words[1]] : nullptr;
                if (words.size() >= 2 && words[0] == "common")
                    add(line.text.substr(line.text.find(words[1]) + words[1].size()), commons[words[1]]);
                continue;
            }
            if (block) add(line.text, *block);
        }
    }
    std::vector<PictureUse> uses;
    for (size_t i = 0; i < files.size(); ++i) {
        // The help ids of the rows above, by indentation.
        std::vector<std::pair<int32_t, std::string>> open;
        bool inLook = false;
        for (const Line& line : templates.expand(files[i], rest[i])) {
            if (line.indent == 0) inLook = line.text.rfind("look ", 0) == 0 || line.text.rfind("common ", 0) == 0;
            if (inLook) continue;
            while (!open.empty() && open.back().first >= line.indent) open.pop_back();
            // Closed rows have just been dropped, so the last open entry is this row's parent. Its
            // page is the default, which a help= on the row replaces.
            std::string page = open.empty() ? "" : open.back().second;
            const std::vector<std::string> words = wordsOf(line.text);
            for (const std::string& word : words)
                if (word.rfind("help=", 0) == 0) page = unquote(files[i], line.number, word.substr(5));
            // An inherited page already has its ending, so the dot test also keeps it from being
            // added twice.
            if (!page.empty() && page.find('.') == std::string::npos) page += ".htm";
            // A button's help covers what lies on it; a panel's only its own pictures.
            const bool clickable = !words.empty() && (words[0] == "button" || words[0] == "valuebutton");
            // What is stored is the page for the rows below, not always this row's own. With
            // help=A on a panel, the panel's own pictures are checked against A.htm but its
            // children get the page from above; with help=B on a button, a label inside it gets
            // B.htm.
            open.emplace_back(line.indent, clickable ? page : (open.empty() ? "" : open.back().second));
            if (page.empty()) continue;
            // A set, so a picture that the row names both directly and through a look is reported
            // once.
            std::set<std::string> pictures;
            for (const std::string& name : namesIn(line.text)) {
                if (known(name)) pictures.insert(name);
                for (const auto* named : {&looks, &commons}) {
                    const auto look = named->find(name);
                    if (look != named->end()) pictures.insert(look->second.begin(), look->second.end());
                }
            }
            for (const std::string& picture : pictures) uses.push_back({picture, page, files[i].name, line.number});
        }
    }
    return uses;
}

}  // namespace

// The result is assigned only when usesOf returns, so after a fault uses keeps its former content.
bool pictureUsesOf(const std::vector<Source>& files, const std::function<bool(const std::string&)>& known,
                   std::vector<PictureUse>& uses, std::string& error) {
    try {
        uses = usesOf(files, known);
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
    return true;
}

// Each tag leaves a space behind, so "Tie<br>off" reads as two words rather than one. A "<" that
// is never closed drops the rest of the text.
std::string pageText(const std::string& html) {
    std::string text;
    bool tag = false;
    for (char c : html) {
        if (c == '<') tag = true;
        if (!tag) text += c;
        if (c == '>') {
            tag = false;
            text += ' ';
        }
    }
    return text;
}

// One shared word is enough: "balanced design" agrees with a page saying "Balance". If either side
// has no words left after filtering, the answer is false.
bool meaningAgrees(const std::string& meaning, const std::string& page) {
    const std::vector<std::string> said = wordsOfText(meaning);
    for (const std::string& word : wordsOfText(page))
        for (const std::string& other : said)
            if (sameWord(word, other)) return true;
    return false;
}

// The checks run from general to specific and the first that fails gives the reason, so the later
// ones see only meanings that share a word with the page.
std::string meaningDisagrees(const std::string& meaning, const std::string& html) {
    const std::string text = pageText(html);
    if (!meaningAgrees(meaning, text)) return "it names no word of the page";
    // The title: the page's first bold text.
    const size_t open = html.find("<b>"), close = html.find("</b>", open);
    // Without a complete bold pair the title is empty, and the title's negation check is then
    // passed over.
    const std::string title = open == std::string::npos || close == std::string::npos
                                  ? std::string()
                                  : pageText(html.substr(open + 3, close - open - 3));
    // plainWordsOf is used from here on because wordsOfText drops "no", "off" and "not", the very
    // words the checks need.
    const std::vector<std::string> titleWords = plainWordsOf(title), said = plainWordsOf(meaning);
    const auto says = [](const std::vector<std::string>& words, std::initializer_list<const char*> any) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return std::any_of(any.begin(), any.end(), [&](const char* a) { return w == a; });
        });
    };
    // "no" counts only as the title's first word, "off" anywhere in it. A title "No thread"
    // rejects the meaning "thread spool" and accepts "without thread".
    const bool negated = (!titleWords.empty() && titleWords[0] == "no") || says(titleWords, {"off"});
    if (negated && !says(said, {"no", "off", "not", "none", "without"}))
        return "the page's title says \"no\" or \"off\" and the meaning does not";
    const std::vector<std::string> pageWords = plainWordsOf(text);
    // A picture of a thing switched off or left out stands on a page that tells that choice.
    if (((!said.empty() && said[0] == "no") || says(said, {"off"})) &&
        !says(pageWords, {"no", "off", "not", "none", "without"}))
        return "the meaning says \"no\" or \"off\" and the page does not";
    // A page that names both modes or neither contradicts no meaning. If it names only sewing,
    // "embroidery speed" is rejected even though "speed" matched, and so is a meaning that names
    // both modes.
    const bool sewing = runModeSaid(pageWords, "sewing"), embroidery = runModeSaid(pageWords, "embroider");
    if (sewing != embroidery && runModeSaid(said, sewing ? "embroider" : "sewing"))
        return sewing ? "the page is about sewing and the meaning names embroidery"
                      : "the page is about embroidery and the meaning names sewing";
    return "";
}

}  // namespace uitables
