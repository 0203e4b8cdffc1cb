#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvi {

// The licence texts of the about screen's credits. They come from the
// copyright files of the packages the program is built on and the common
// licence texts those files refer to, compiled in at build time (see
// game/text/CMakeLists.txt), and are read here into plain paragraphs.
//
// A credit is named by the short name the build gives its package ("sdl2",
// "roboto"); its text is the copyright lines and the full licence texts of
// the package's own files.
class LicenceTexts {
public:
    // The copyright lines, a blank line, then each licence of the files the
    // pattern names ("*": the package's own files; "fonts/*" for a package
    // that also holds tools) in full, paragraphs separated by blank lines.
    // "" for a credit the build did not embed.
    static std::string GetCreditText(const std::string& credit, const std::string& filesPattern = "*");
    // The copyright lines alone, one holder a line, each written
    // "Copyright YEARS HOLDER" when the file gives years first.
    static std::string GetCreditCopyright(const std::string& credit, const std::string& filesPattern = "*");
    // Names of the credit's licences that neither the copyright file nor the
    // common licences give a text for (empty when every one has its text).
    static std::vector<std::string> GetUnresolvedLicences(const std::string& credit,
                                                          const std::string& filesPattern = "*");
    // A common licence in full ("Apache-2.0", "LGPL-2.1"); "" when not embedded.
    static std::string GetCommonLicence(const std::string& name);

    // Pieces of the standard texts: the Apache License 2.0 up to "END OF
    // TERMS AND CONDITIONS", and its notice for a work (the paragraphs after
    // the copyright line of its appendix); the permission, notice and
    // warranty paragraphs of the MIT (Expat) licence; the SIL Open Font
    // License 1.1.
    static std::string GetApacheTerms();
    static std::string GetApacheNotice();
    static std::string GetMitParagraphs();
    static std::string GetOpenFontLicence();
};

// One paragraph of a machine-readable copyright file: its fields in order,
// each value with its continuation lines (a line of a single "." is an
// empty line).
struct CopyrightParagraph {
    std::vector<std::pair<std::string, std::string>> fields;
    // The value of a field (names compare without case); nullptr when absent.
    const std::string* Get(std::string_view name) const;
};
std::vector<CopyrightParagraph> ParseCopyrightFile(std::string_view text);

// A licence expression ("FTL or GPL-2+", "zlib/libpng and Expat-like") as
// its licence names, in order ("GPL-2+ with Font exception" stays one).
std::vector<std::string> SplitLicenceExpression(std::string_view expression);

// Text wrapped at a fixed width for a terminal, as paragraphs a text widget
// wraps itself: lines of a paragraph are joined, indentation goes, list
// items, short lines (titles, addresses) and blank lines keep their breaks,
// and underlines of "=" or "-" are dropped.
std::string ReflowLicenceText(std::string_view text);

}  // namespace zelvi
