#include "game/text/LicenceTexts.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/resources/EmbeddedFiles.h"

namespace zelvi {

namespace {

const std::string PACKAGES_FOLDER = "licences/packages/";
const std::string COMMON_FOLDER = "licences/common/";
const std::string_view COMMON_LICENCE_PATH = "/usr/share/common-licenses/";

// Narrows the view without copying, so the result points into the caller's text. The casts are
// needed because isspace is undefined for negative values, which non-ASCII bytes have where char
// is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A final newline gives no empty last line: "a\n\nb\n" becomes "a", "" and "b". A carriage return
// before the newline is dropped.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Characters, not bytes: the widths of lines are compared.
std::size_t Utf8Length(std::string_view text) {
    // Skips bytes of the form 10xxxxxx, which continue a UTF-8 character: "é" is two bytes and
    // counts as 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Expects a trimmed line, since a single space makes it ordinary text. ReflowLicenceText ends a
// paragraph at such a line and leaves it out.
bool IsUnderline(std::string_view line) {
    return line.size() >= 3 && line.find_first_not_of("=-_*~") == std::string_view::npos;
}

// "1.", "(a)", "b)", "iv.", "-", "*", "o" followed by a space.
bool StartsListItem(std::string_view line) {
    std::size_t i = 0;
    if (line.size() >= 2 && (line[0] == '-' || line[0] == '*' || line[0] == 'o') && line[1] == ' ')
        return true;
    if (line.rfind("\u2022 ", 0) == 0) return true;
    if (i < line.size() && line[i] == '(') ++i;
    const std::size_t start = i;
    while (i < line.size() && i - start < 4 && std::isalnum(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t length = i - start;
    // A dot or bracket and then a space must follow the marker. A word of five or more letters
    // fails here, as its fifth letter stands where the mark should be.
    if (length == 0 || i + 1 >= line.size() || (line[i] != '.' && line[i] != ')') || line[i + 1] != ' ')
        return false;
    const std::string_view marker = line.substr(start, length);
    // At most two digits, so a wrapped line that begins with a year, such as "2004. ", is not
    // taken for a list item.
    const bool digits = marker.find_first_not_of("0123456789") == std::string_view::npos && length <= 2;
    const bool letter = length == 1 && std::isalpha(static_cast<unsigned char>(marker[0]));
    const bool roman = marker.find_first_not_of("ivx") == std::string_view::npos;
    return digits || letter || roman;
}

std::string CollapseSpaces(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\t') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// Undoes hard wrapping by joining lines with a space unless a break looks intended. The widest
// line serves as the width the text was wrapped at.
std::string JoinParagraph(const std::vector<std::string>& lines) {
    std::size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, Utf8Length(line));
    // A paragraph of short lines only (a title block, an address) keeps its
    // breaks; in a wrapped paragraph a line well short of the width ends on
    // purpose.
    const bool allShort = widest < 40;
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // Below 60% of the widest line, in whole numbers: with a widest line of 70, a line of
            // 41 characters keeps its break (410 < 420) and one of 42 is joined to the next.
            const bool endsShort = Utf8Length(lines[i - 1]) * 10 < widest * 6;
            out += allShort || endsShort || StartsListItem(lines[i]) ? "\n" : " ";
        }
        out += lines[i];
    }
    return out;
}

// Compares the pattern as plain text with each whitespace-separated entry of the Files fields.
// Wildcards are not expanded, so "*" finds only a paragraph that lists "*" itself. The first match
// wins, and the pointer leads into the given vector.
const CopyrightParagraph* FindFilesParagraph(const std::vector<CopyrightParagraph>& paragraphs,
                                             std::string_view pattern) {
    for (const CopyrightParagraph& paragraph : paragraphs) {
        const std::string* files = paragraph.Get("Files");
        if (files == nullptr) continue;
        std::string_view rest = *files;
        while (!rest.empty()) {
            const std::size_t start = rest.find_first_not_of(" \t\n");
            if (start == std::string_view::npos) break;
            rest.remove_prefix(start);
            const std::size_t end = rest.find_first_of(" \t\n");
            if (rest.substr(0, end) == pattern) return &paragraph;
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end);
        }
    }
    return nullptr;
}

// First line of a field, and what follows it.
std::pair<std::string_view, std::string_view> HeadAndBody(std::string_view value) {
    // For a License field the head is the licence name or expression and the body its text. The
    // body is left untrimmed, so callers trim it before testing whether it holds anything.
    const std::size_t newline = value.find('\n');
    if (newline == std::string_view::npos) return {Trim(value), {}};
    return {Trim(value.substr(0, newline)), value.substr(newline + 1)};
}

// Finds a licence text that other paragraphs refer to by name: a paragraph with a License field
// but no Files. One that gives a name without text is passed over. The view points into the
// paragraphs, and an empty one means not found.
std::string_view StandaloneLicence(const std::vector<CopyrightParagraph>& paragraphs, std::string_view name) {
    for (const CopyrightParagraph& paragraph : paragraphs) {
        if (paragraph.Get("Files") != nullptr) continue;
        const std::string* licence = paragraph.Get("License");
        if (licence == nullptr) continue;
        auto [head, body] = HeadAndBody(*licence);
        if (EqualNoCase(head, name) && !Trim(body).empty()) return body;
    }
    return {};
}

std::string_view Embedded(const std::string& path) {
    return engine::GetEmbeddedFile(path);
}

// The full text a licence body points to in the common licences, with the
// pointing paragraph left out; the body itself when it points nowhere or
// to a text that was not embedded (then `unresolved` is set).
std::string ResolveCommonReference(std::string_view body, bool& unresolved, std::string& appended) {
    const std::size_t at = body.find(COMMON_LICENCE_PATH);
    if (at == std::string_view::npos) return ReflowLicenceText(body);
    std::size_t end = at + COMMON_LICENCE_PATH.size();
    while (end < body.size() && (std::isalnum(static_cast<unsigned char>(body[end])) || body[end] == '.' ||
                                 body[end] == '-' || body[end] == '+'))
        ++end;
    // The scan accepts dots because names such as "LGPL-2.1" contain them, so it also picks up a
    // sentence's full stop, which is taken off again: "GPL-2." becomes "GPL-2".
    std::string name(body.substr(at + COMMON_LICENCE_PATH.size(), end - at - COMMON_LICENCE_PATH.size()));
    while (!name.empty() && name.back() == '.') name.pop_back();
    const std::string full = LicenceTexts::GetCommonLicence(name);
    if (full.empty()) {
        unresolved = true;
        return ReflowLicenceText(body);
    }
    // The paragraphs of the body other than the one naming the file.
    std::string kept;
    std::string paragraph;
    auto flush = [&] {
        if (!Trim(paragraph).empty() && paragraph.find(COMMON_LICENCE_PATH) == std::string::npos)
            kept += paragraph + "\n";
        paragraph.clear();
    };
    for (std::string_view line : Lines(body)) {
        if (Trim(line).empty()) {
            flush();
            // Blank lines are carried over so that ReflowLicenceText still sees where the kept
            // paragraphs end.
            kept += "\n";
        } else {
            paragraph += std::string(line) + "\n";
        }
    }
    flush();
    // Tells the caller which common text is already in, so that it is not added a second time.
    appended = name;
    std::string text = ReflowLicenceText(kept);
    return text.empty() ? full : text + "\n\n" + full;
}

struct CreditParts {
    std::string copyright;
    std::vector<std::string> licences;
    std::vector<std::string> unresolved;
    bool found = false;
};

std::string CopyrightLines(std::string_view field) {
    std::string out;
    for (std::string_view line : Lines(field)) {
        std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed == ".") continue;
        if (!out.empty()) out += "\n";
        if (std::isdigit(static_cast<unsigned char>(trimmed.front()))) out += "Copyright ";
        out += CollapseSpaces(trimmed);
    }
    return out;
}

// Text written under the License field wins over standalone paragraphs, and those win over the
// common licences. At a gap that stops the search it returns early with the parts read so far.
CreditParts ReadCredit(const std::string& credit, const std::string& pattern) {
    CreditParts parts;
    const std::string_view file = Embedded(PACKAGES_FOLDER + credit + "/copyright");
    if (file.empty()) return parts;
    parts.found = true;
    if (file.rfind("Format:", 0) != 0) {
        // A copyright file in free form: its notice from the first copyright
        // line on is the licence.
        std::size_t start = file.find("\nCopyright");
        start = start == std::string_view::npos ? 0 : start + 1;
        parts.licences.push_back(ReflowLicenceText(file.substr(start)));
        return parts;
    }
    const std::vector<CopyrightParagraph> paragraphs = ParseCopyrightFile(file);
    const CopyrightParagraph* files = FindFilesParagraph(paragraphs, pattern);
    if (files == nullptr) {
        parts.unresolved.push_back("Files: " + pattern);
        return parts;
    }
    if (const std::string* copyright = files->Get("Copyright")) parts.copyright = CopyrightLines(*copyright);
    const std::string* licence = files->Get("License");
    if (licence == nullptr) {
        parts.unresolved.push_back("License of " + pattern);
        return parts;
    }
    auto [expression, inlineText] = HeadAndBody(*licence);
    const std::vector<std::string> names = SplitLicenceExpression(expression);
    // The common licences whose full text is already in.
    std::vector<std::string> fullTexts;
    // A licence named after one of the common ones ("LGPL-2.1+": LGPL-2.1 or
    // any later version) comes with that text in full, even where the
    // copyright file gives only the notice.
    auto appendCommonTexts = [&] {
        // fullTexts keeps a common text from being added twice, also when two names differ only by
        // the plus sign. A name without a common text is skipped and not reported as unresolved.
        for (const std::string& name : names) {
            std::string common = name;
            if (!common.empty() && common.back() == '+') common.pop_back();
            if (std::find(fullTexts.begin(), fullTexts.end(), common) != fullTexts.end()) continue;
            std::string full = LicenceTexts::GetCommonLicence(common);
            if (full.empty()) continue;
            parts.licences.push_back(std::move(full));
            fullTexts.push_back(common);
        }
    };
    // Inline text stands for the whole expression, so it is added once, and a reference that fails
    // is reported under the expression instead of a single name.
    if (!Trim(inlineText).empty()) {
        bool unresolved = false;
        std::string appended;
        parts.licences.push_back(ResolveCommonReference(inlineText, unresolved, appended));
        if (!appended.empty()) fullTexts.push_back(appended);
        if (unresolved) parts.unresolved.emplace_back(expression);
        appendCommonTexts();
        return parts;
    }
    for (const std::string& name : names) {
        const std::string_view body = StandaloneLicence(paragraphs, name);
        bool unresolved = false;
        std::string text;
        if (!body.empty()) {
            std::string appended;
            text = ResolveCommonReference(body, unresolved, appended);
            if (!appended.empty()) fullTexts.push_back(appended);
        } else {
            // Only named: one of the common licences ("LGPL-2.1+" is LGPL-2.1
            // or any later version).
            std::string common = name;
            if (!common.empty() && common.back() == '+') common.pop_back();
            text = LicenceTexts::GetCommonLicence(common);
            unresolved = text.empty();
            // The bare name takes the place of the text, so the credit still mentions the licence.
            if (unresolved)
                text = "License: " + name;
            else
                fullTexts.push_back(common);
        }
        if (unresolved) parts.unresolved.push_back(name);
        parts.licences.push_back(text);
    }
    // Comes after the loop because a standalone paragraph may hold just a notice. Names whose
    // common text the loop already added are skipped.
    appendCommonTexts();
    return parts;
}

// The first standalone licence paragraph of that name in the copyright
// files of these credits. Packages name variants alike ("Expat" is also an
// X Consortium text in some), so the credits to look in are chosen.
std::string FindStandaloneLicence(std::string_view name, std::initializer_list<const char*> credits) {
    for (const char* credit : credits) {
        const std::string_view file = Embedded(PACKAGES_FOLDER + credit + "/copyright");
        const std::vector<CopyrightParagraph> paragraphs = ParseCopyrightFile(file);
        const std::string_view body = StandaloneLicence(paragraphs, name);
        // Reflowing copies the text into a string before the paragraphs that body points into are
        // destroyed.
        if (!body.empty()) return ReflowLicenceText(body);
    }
    return "";
}

}  // namespace

const std::string* CopyrightParagraph::Get(std::string_view name) const {
    for (const auto& [field, value] : fields) {
        if (EqualNoCase(field, name)) return &value;
    }
    return nullptr;
}

// A blank line ends a paragraph, a line with a colon starts a field, and an indented line
// continues the latest field. A value begins with what follows the colon, which is empty when the
// text starts on the next line.
std::vector<CopyrightParagraph> ParseCopyrightFile(std::string_view text) {
    std::vector<CopyrightParagraph> paragraphs;
    bool inParagraph = false;
    for (std::string_view line : Lines(text)) {
        if (Trim(line).empty()) {
            inParagraph = false;
            continue;
        }
        if (line.front() == ' ' || line.front() == '\t') {
            // Without the inParagraph test, an indented line after a blank one would be added to
            // the previous paragraph, or back() would be called on an empty vector.
            if (!inParagraph || paragraphs.back().fields.empty()) continue;
            std::string_view content = line.substr(1);
            std::string& value = paragraphs.back().fields.back().second;
            value += "\n";
            // A lone dot stands for a blank line inside a value. Adding just the newline makes it
            // one, which ReflowLicenceText later reads as a paragraph break.
            if (Trim(content) != ".") value += content;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // A paragraph is created together with its first field, so several blank lines in a row
        // leave no empty paragraphs.
        if (!inParagraph) {
            paragraphs.emplace_back();
            inParagraph = true;
        }
        paragraphs.back().fields.emplace_back(std::string(Trim(line.substr(0, colon))),
                                              std::string(Trim(line.substr(colon + 1))));
    }
    return paragraphs;
}

// Cuts an expression into licence names and forgets which word joined them: "GPL-2+ or MIT" gives
// "GPL-2+" and "MIT". Other words stay together as one name.
std::vector<std::string> SplitLicenceExpression(std::string_view expression) {
    std::vector<std::string> names;
    std::string current;
    std::string_view rest = Trim(expression);
    auto flush = [&] {
        std::string_view name = Trim(current);
        while (!name.empty() && name.back() == ',') name = Trim(name.substr(0, name.size() - 1));
        if (!name.empty()) names.emplace_back(name);
        current.clear();
    };
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        if (word == "and" || word == "or" || word == "and/or") {
            flush();
        } else {
            if (!current.empty()) current += ' ';
            current += word;
            // A comma ends a name unless an exception is being described. In "GPL-2+ with Font
            // exception, and MIT" the comma does not cut; "and" does, and flush then strips the
            // comma.
            if (!word.empty() && word.back() == ',' && current.find(" with ") == std::string::npos) flush();
        }
        if (space == std::string_view::npos) break;
        rest = Trim(rest.substr(space + 1));
    }
    flush();
    return names;
}

// Groups lines into paragraphs at blank lines and underlines, joins each group and puts one blank
// line between the results. Indentation is lost. Blank input gives "", which callers take as a
// sign that no text was found.
std::string ReflowLicenceText(std::string_view text) {
    std::vector<std::string> paragraphs;
    std::vector<std::string> current;
    auto flush = [&] {
        if (!current.empty()) paragraphs.push_back(JoinParagraph(current));
        current.clear();
    };
    for (std::string_view line : Lines(text)) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || IsUnderline(trimmed)) {
            flush();
            continue;
        }
        current.push_back(CollapseSpaces(trimmed));
    }
    flush();
    std::string out;
    for (const std::string& paragraph : paragraphs) {
        if (!out.empty()) out += "\n\n";
        out += paragraph;
    }
    return out;
}

std::string LicenceTexts::GetCreditText(const std::string& credit, const std::string& filesPattern) {
    const CreditParts parts = ReadCredit(credit, filesPattern);
    std::string out = parts.copyright;
    for (const std::string& licence : parts.licences) {
        if (licence.empty()) continue;
        if (!out.empty()) out += "\n\n";
        out += licence;
    }
    return out;
}

std::string LicenceTexts::GetCreditCopyright(const std::string& credit, const std::string& filesPattern) {
    return ReadCredit(credit, filesPattern).copyright;
}

std::vector<std::string> LicenceTexts::GetUnresolvedLicences(const std::string& credit,
                                                             const std::string& filesPattern) {
    CreditParts parts = ReadCredit(credit, filesPattern);
    // The list is empty when the file is absent, which would look like a complete credit, so this
    // case gets an entry of its own.
    if (!parts.found) return {"no copyright file for " + credit};
    return parts.unresolved;
}

std::string LicenceTexts::GetCommonLicence(const std::string& name) {
    // Names are looked up directly in the common folder, so an empty name or one with a slash
    // counts as not found.
    if (name.empty() || name.find('/') != std::string::npos) return "";
    return ReflowLicenceText(Embedded(COMMON_FOLDER + name));
}

std::string LicenceTexts::GetApacheTerms() {
    const std::string_view full = Embedded(COMMON_FOLDER + "Apache-2.0");
    const std::string_view end = "END OF TERMS AND CONDITIONS";
    const std::size_t at = full.find(end);
    if (at == std::string_view::npos) return "";
    // The end marker itself is kept; the appendix after it is left out.
    return ReflowLicenceText(full.substr(0, at + end.size()));
}

std::string LicenceTexts::GetApacheNotice() {
    const std::string_view full = Embedded(COMMON_FOLDER + "Apache-2.0");
    const std::string_view line = "Copyright [yyyy] [name of copyright owner]";
    const std::size_t at = full.find(line);
    if (at == std::string_view::npos) return "";
    return ReflowLicenceText(full.substr(at + line.size()));
}

std::string LicenceTexts::GetMitParagraphs() {
    return FindStandaloneLicence("Expat", {"sdl2", "sdl2-image"});
}

std::string LicenceTexts::GetOpenFontLicence() {
    return FindStandaloneLicence("OFL-1.1", {"noto"});
}

}  // namespace zelvi
