#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/LicenceTexts.h"

namespace zelvi {
namespace {

TEST(LicenceTexts, CopyrightFileParagraphsAndFields) {
    // Blank lines part the paragraphs, so this input gives four: the header, two Files paragraphs
    // and a standalone License paragraph that carries the MIT text.
    const std::string file =
        "Format: https://example.invalid/copyright-format/1.0/\n"
        "Upstream-Name: thing\n"
        "\n"
        "Files: *\n"
        "Copyright: 2001 A\n"
        "           2002 B\n"
        "License: MIT\n"
        "\n"
        "Files:   src/a.c src/b.c\n"
        "License: GPL-2+\n"
        "\n"
        "License: MIT\n"
        " First line,\n"
        "  indented.\n"
        " .\n"
        " Second paragraph.\n";
    const std::vector<CopyrightParagraph> paragraphs = ParseCopyrightFile(file);
    // An assertion, not an expectation, because the lines below index up to paragraphs[3] and
    // would read past the end of a shorter vector.
    ASSERT_EQ(paragraphs.size(), 4u);
    // The file spells the field "Format"; asking for "format" shows that field names match without
    // regard to case.
    ASSERT_NE(paragraphs[0].Get("format"), nullptr);
    EXPECT_EQ(*paragraphs[1].Get("Files"), "*");
    // A continuation line loses exactly one leading space and keeps the rest as layout: the eleven
    // spaces before "2002 B" become ten.
    EXPECT_EQ(*paragraphs[1].Get("Copyright"), "2001 A\n          2002 B");
    // The extra spaces between the colon and the value are dropped.
    EXPECT_EQ(*paragraphs[2].Get("Files"), "src/a.c src/b.c");
    EXPECT_EQ(paragraphs[2].Get("Copyright"), nullptr);
    // A line holding only " ." stands for an empty line. "  indented." keeps one of its two
    // spaces, since just the first marks the continuation.
    EXPECT_EQ(*paragraphs[3].Get("License"), "MIT\nFirst line,\n indented.\n\nSecond paragraph.");
}

TEST(LicenceTexts, ExpressionsSplitIntoLicenceNames) {
    struct Case {
        const char* expression;
        std::vector<std::string> names;
    };
    // The separators are the words "or" and "and" and the comma, also when a comma and "and" come
    // together. Slashes and hyphens belong to a name, "with" keeps an exception attached to its
    // licence, outer spaces are trimmed, and an empty expression gives no names instead of one
    // empty name.
    const Case cases[] = {
        {"FTL", {"FTL"}},
        {"FTL or GPL-2+", {"FTL", "GPL-2+"}},
        {"zlib/libpng and zlib-libpng-like-permissive", {"zlib/libpng", "zlib-libpng-like-permissive"}},
        {"BSD-3-clause or GPL-3 or hidapi-orig, and zlib/libpng",
         {"BSD-3-clause", "GPL-3", "hidapi-orig", "zlib/libpng"}},
        {"GPL-2+ with Font exception", {"GPL-2+ with Font exception"}},
        {"  Apache-2.0  ", {"Apache-2.0"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(SplitLicenceExpression(c.expression), c.names);
    }
}

TEST(LicenceTexts, TerminalWrappedTextBecomesParagraphs) {
    struct Case {
        const char* name;
        const char* text;
        const char* reflowed;
    };
    // Whether a line break survives depends on the length of the line before it compared with the
    // block's width. In the Boston case the first line has 70 characters, so the next joins it;
    // "Boston, MA 02110" has only 16, so the break after it stays. List markers such as "1." and
    // "(a)" start a new line even after a full one, and a line holding only spaces counts as
    // blank.
    const Case cases[] = {
        {"a wrapped paragraph joins, indentation and doubled spaces go",
         "   This library is free software; you can redistribute it and/or\n"
         "   modify it under the terms of the GNU Lesser General Public\n"
         "   License.  See the License for more details, as it says here.\n",
         "This library is free software; you can redistribute it and/or modify it under the terms of the GNU "
         "Lesser General Public License. See the License for more details, as it says here."},
        {"blank lines part paragraphs, and several count as one", "First paragraph.\n\n\n   Second one.\n",
         "First paragraph.\n\nSecond one."},
        {"a block of short lines keeps its breaks",
         "                 Apache License\n           Version 2.0, January 2004\n",
         "Apache License\nVersion 2.0, January 2004"},
        {"list items start their own lines",
         "subject to the following restrictions, which are listed below:\n"
         "1. The origin of this software must not be misrepresented; you must not\n"
         "   claim that you wrote the original software in any way at all.\n"
         "2. Altered source versions must be plainly marked as such, and so on.\n"
         "(a) a lettered item, also its own line, and long enough to be wrapped\n",
         "subject to the following restrictions, which are listed below:\n"
         "1. The origin of this software must not be misrepresented; you must not claim that you wrote the "
         "original software in any way at all.\n"
         "2. Altered source versions must be plainly marked as such, and so on.\n"
         "(a) a lettered item, also its own line, and long enough to be wrapped"},
        {"underlines go and end the heading", "Introduction\n============\nThe text.\n",
         "Introduction\n\nThe text."},
        {"a line well short of the width ends its line on purpose",
         "Copyright (C) 1991, 1999 Free Software Foundation, Inc. and more words\n"
         "Boston, MA 02110\n"
         "Everyone is permitted to copy and distribute verbatim copies of it.\n",
         "Copyright (C) 1991, 1999 Free Software Foundation, Inc. and more words Boston, MA 02110\n"
         "Everyone is permitted to copy and distribute verbatim copies of it."},
        {"nothing stays nothing", "\n  \n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReflowLicenceText(c.text), c.reflowed);
    }
}

// The credits read from the build machine's packages: each credit's own
// licence, complete, and nothing of the packaging around it.
TEST(LicenceTexts, EveryCreditHasItsLicenceInFull) {
    struct Case {
        const char* credit;
        const char* files;
        std::vector<std::string> phrases;
    };
    const Case cases[] = {
        {"sdl2", "*", {"Copyright 1997-", "Sam Lantinga", "This software is provided 'as-is'"}},
        {"sdl2-image", "*", {"Sam Lantinga", "This software is provided 'as-is'"}},
        {"sqlite", "*", {"D. Richard Hipp", "public domain"}},
        {"harfbuzz", "*", {"Behdad Esfahbod", "Permission is hereby granted"}},
        {"freetype", "*", {"David Turner", "The FreeType Project LICENSE", "Legal Terms"}},
        {"fontconfig", "*", {"Keith Packard", "Permission to use, copy, modify, distribute, and sell"}},
        // The LGPL credits carry the licence itself, not only the notice.
        {"libthai",
         "*",
         {"Theppitak Karoonboonyanan", "GNU LESSER GENERAL PUBLIC LICENSE", "Version 2.1, February 1999",
          "END OF TERMS AND CONDITIONS"}},
        {"openal-soft",
         "*",
         {"the OpenAL team", "GNU LIBRARY GENERAL PUBLIC LICENSE", "END OF TERMS AND CONDITIONS"}},
        {"libsndfile",
         "*",
         {"Erik de Castro Lopo", "GNU LESSER GENERAL PUBLIC LICENSE", "END OF TERMS AND CONDITIONS"}},
        {"noto", "*", {"Google", "PREAMBLE", "Open Font License"}},
        {"noto-cjk", "*", {"Google", "Open Font License"}},
        {"noto-emoji", "fonts/*", {"Google", "Open Font License"}},
        {"roboto", "*", {"Copyright 2015, Google Inc.", "Apache License"}},
        {"dejavu", "*", {"Bitstream", "Permission is hereby granted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit);
        // Checked before the text itself: a licence that could not be resolved is named in the
        // failure message, which says more than a missing phrase would.
        EXPECT_EQ(LicenceTexts::GetUnresolvedLicences(c.credit, c.files), std::vector<std::string>{});
        const std::string text = LicenceTexts::GetCreditText(c.credit, c.files);
        for (const std::string& phrase : c.phrases) EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
        // Where the build machine keeps the full texts means nothing on the
        // player's device, and the packaging's own licence is not credited.
        EXPECT_EQ(text.find("/usr/share/common-licenses"), std::string::npos);
        EXPECT_EQ(text.find("On Debian systems"), std::string::npos);
        EXPECT_EQ(text.find("debian/"), std::string::npos);
        // At most one empty line may stand between paragraphs, also where separately gathered
        // pieces of the text meet.
        EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
        EXPECT_FALSE(text.ends_with("\n"));
        // The text widget lays out at most 32 KB; every licence fits whole.
        EXPECT_LT(text.size(), 32u * 1024u);
    }
    // An unknown credit has no text to show, but it must still report something unresolved;
    // otherwise it would look the same as a credit that is complete. The same holds for a known
    // credit whose files pattern matches no paragraph.
    EXPECT_EQ(LicenceTexts::GetCreditText("not-a-credit"), "");
    EXPECT_FALSE(LicenceTexts::GetUnresolvedLicences("not-a-credit").empty());
    EXPECT_FALSE(LicenceTexts::GetUnresolvedLicences("sdl2", "no/such/files").empty());
}

TEST(LicenceTexts, CopyrightLinesNameTheHolders) {
    EXPECT_EQ(LicenceTexts::GetCreditCopyright("roboto"), "Copyright 2015, Google Inc.");
    const std::string sdl = LicenceTexts::GetCreditCopyright("sdl2");
    EXPECT_TRUE(sdl.starts_with("Copyright 1997-")) << sdl;
    // The leading newline in the search text proves that a further holder starts its own line and
    // is not run on after the first.
    EXPECT_NE(sdl.find("\nCopyright 2012 Raspberry Pi Foundation"), std::string::npos) << sdl;
}

TEST(LicenceTexts, CommonLicencesAreWholeAndOnlyByName) {
    const std::string lgpl = LicenceTexts::GetCommonLicence("LGPL-2.1");
    // The break after the title survives because common licences are reflowed too, and a block of
    // short lines keeps its breaks.
    EXPECT_TRUE(lgpl.starts_with("GNU LESSER GENERAL PUBLIC LICENSE\nVersion 2.1, February 1999"))
        << lgpl.substr(0, 80);
    EXPECT_TRUE(lgpl.ends_with("That's all there is to it!")) << lgpl.substr(lgpl.size() - 80);
    EXPECT_EQ(LicenceTexts::GetCommonLicence("../packages/sdl2/copyright"), "");
    EXPECT_EQ(LicenceTexts::GetCommonLicence("GPL-9"), "");
    // The terms stop at their closing line, so the appendix that follows it in the full Apache
    // licence is left out. The short notice is obtained separately.
    const std::string terms = LicenceTexts::GetApacheTerms();
    EXPECT_TRUE(terms.ends_with("END OF TERMS AND CONDITIONS"));
    EXPECT_EQ(terms.find("APPENDIX"), std::string::npos);
    const std::string notice = LicenceTexts::GetApacheNotice();
    EXPECT_TRUE(notice.starts_with("Licensed under the Apache License, Version 2.0")) << notice.substr(0, 80);
}

}  // namespace
}  // namespace zelvi
