/*
 * Turns a paragraph of code points into embedding levels, and levels into the left-to-right order
 * in which items are drawn. Each code point is first given a class from fixed tables and
 * HarfBuzz's Unicode categories. ResolveBidi then rewrites its array of classes in place, pass
 * after pass, until only L, R, EN and AN are left to map to levels. The whitespace step reads the
 * code points again, because the original classes are overwritten by then. VisualOrder needs
 * nothing but the levels, and no state is kept between calls.
 */
#include "engine/render/Bidi.h"

#include <hb.h>

#include <algorithm>

namespace engine {

namespace {

bool InRange(uint32_t cp, uint32_t lo, uint32_t hi) {
    return cp >= lo && cp <= hi;
}

// Spacing combining marks are left out on purpose: they fall through to L in GetBidiClass and so
// behave like letters.
bool IsMark(hb_unicode_general_category_t cat) {
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool IsStrong(BidiClass c) {
    return c == BidiClass::L || c == BidiClass::R || c == BidiClass::AL;
}

// ES, ET and CS are missing because W6 has turned the leftover ones into ON before this is used.
// BN is listed for controls at the very start of a paragraph, which W1 leaves as they are.
bool IsNeutral(BidiClass c) {
    return c == BidiClass::WS || c == BidiClass::ON || c == BidiClass::S || c == BidiClass::B ||
           c == BidiClass::BN;
}

}  // namespace

// The order of the tests decides the result, since later ranges overlap earlier ones. The
// Arabic-Indic digit 0x0660 lies inside the AL block 0x0600 to 0x07BF, for example, and is AN only
// because the digit ranges come first.
BidiClass GetBidiClass(uint32_t cp) {
    // Specific characters first.
    switch (cp) {
        case '\t':
        case 0x0B:
        case 0x1F:
            return BidiClass::S;
        case '\n':
        case '\r':
        case 0x1C:
        case 0x1D:
        case 0x1E:
        case 0x85:
        case 0x2029:
            return BidiClass::B;
        case ' ':
        case 0x0C:
        case 0x1680:
        case 0x2028:
        case 0x205F:
        case 0x3000:
            return BidiClass::WS;
        case '+':
        case '-':
        case 0x207A:
        case 0x207B:
        case 0x208A:
        case 0x208B:
        case 0x2212:
        case 0xFB29:
        case 0xFE62:
        case 0xFE63:
        case 0xFF0B:
        case 0xFF0D:
            return BidiClass::ES;
        case '#':
        case '$':
        case '%':
        case 0xB0:
        case 0xB1:
        case 0x2030:
        case 0x2031:
        case 0x2032:
        case 0x2033:
        case 0x2034:
        case 0x0609:
        case 0x060A:
        case 0x066A:
        case 0xFF03:
        case 0xFF04:
        case 0xFF05:
            return BidiClass::ET;
        case ',':
        case '.':
        case '/':
        case ':':
        case 0xA0:
        case 0x060C:
        case 0x202F:
        case 0x2044:
        case 0xFE50:
        case 0xFE52:
        case 0xFE55:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF0F:
        case 0xFF1A:
            return BidiClass::CS;
        case 0xB2:
        case 0xB3:
        case 0xB9:
            return BidiClass::EN;
        case 0x200E:  // left-to-right mark
            return BidiClass::L;
        case 0x200F:  // right-to-left mark
            return BidiClass::R;
        case 0x061C:  // Arabic letter mark
            return BidiClass::AL;
        default:
            break;
    }
    if (InRange(cp, '0', '9') || InRange(cp, 0x2070, 0x2079) || InRange(cp, 0x2080, 0x2089) ||
        InRange(cp, 0x06F0, 0x06F9) || InRange(cp, 0xFF10, 0xFF19) || InRange(cp, 0x1D7CE, 0x1D7FF)) {
        return BidiClass::EN;
    }
    if (InRange(cp, 0x0600, 0x0605) || InRange(cp, 0x0660, 0x0669) || InRange(cp, 0x066B, 0x066C) ||
        cp == 0x06DD || cp == 0x08E2 || InRange(cp, 0x10E60, 0x10E7E)) {
        return BidiClass::AN;
    }
    // Explicit embeddings, overrides and isolates are not supported; they
    // are ignored like other format controls.
    if (InRange(cp, 0x202A, 0x202E) || InRange(cp, 0x2066, 0x2069) || InRange(cp, 0x200B, 0x200D) ||
        InRange(cp, 0x2060, 0x2064) || cp == 0xFEFF || cp == 0xAD || InRange(cp, 0xFE00, 0xFE0F) ||
        InRange(cp, 0xE0100, 0xE01EF) || InRange(cp, 0xE0000, 0xE007F)) {
        // This has to come before the category lookup: the variation selectors 0xFE00 to 0xFE0F
        // are non-spacing marks in Unicode and would otherwise come back as NSM.
        return BidiClass::BN;
    }
    const hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    // Marks must be caught before the block ranges. The Hebrew point 0x05B0 sits within 0x0590 to
    // 0x05FF and would be taken for an R letter.
    if (IsMark(cat)) return BidiClass::NSM;
    // Right-to-left blocks: Hebrew, NKo, Samaritan, Mandaic and the other
    // right-to-left scripts are R; Arabic, Syriac and Thaana are AL.
    if (InRange(cp, 0x0590, 0x05FF) || InRange(cp, 0x07C0, 0x085F) || InRange(cp, 0xFB1D, 0xFB4F) ||
        InRange(cp, 0x10800, 0x10CFF) || InRange(cp, 0x10D40, 0x10EBF) || InRange(cp, 0x10F00, 0x10F2F) ||
        InRange(cp, 0x10F70, 0x10FFF) || InRange(cp, 0x1E800, 0x1EDFF) || InRange(cp, 0x1EF00, 0x1EFFF)) {
        return BidiClass::R;
    }
    if (InRange(cp, 0x0600, 0x07BF) || InRange(cp, 0x0860, 0x08FF) || InRange(cp, 0xFB50, 0xFDCF) ||
        InRange(cp, 0xFDF0, 0xFDFF) || InRange(cp, 0xFE70, 0xFEFE) || InRange(cp, 0x10D00, 0x10D3F) ||
        InRange(cp, 0x10EC0, 0x10EFF) || InRange(cp, 0x10F30, 0x10F6F) || InRange(cp, 0x1EC70, 0x1ECBF) ||
        InRange(cp, 0x1ED00, 0x1ED4F) || InRange(cp, 0x1EE00, 0x1EEFF)) {
        return BidiClass::AL;
    }
    switch (cat) {
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
            return BidiClass::WS;
        case HB_UNICODE_GENERAL_CATEGORY_CURRENCY_SYMBOL:
            return BidiClass::ET;
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
            return BidiClass::BN;
        case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_MATH_SYMBOL:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_SYMBOL:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
            return BidiClass::ON;
        default:
            // Letters, spacing marks, other digits, private use, unassigned.
            return BidiClass::L;
    }
}

// Every pass reads the classes left by the one before it, so the passes can't be reordered. Empty
// input gives level 0, no levels and mixed false.
BidiParagraph ResolveBidi(std::span<const uint32_t> cps) {
    BidiParagraph p;
    const size_t n = cps.size();
    p.levels.assign(n, 0);
    std::vector<BidiClass> t(n);
    bool anyRightToLeft = false;
    bool foundStrong = false;
    for (size_t i = 0; i < n; ++i) {
        t[i] = GetBidiClass(cps[i]);
        // AN counts here though it isn't strong: a text of Arabic-Indic digits alone keeps
        // paragraph level 0 but still needs the passes below to give its digits level 2. When
        // nothing sets the flag, the first strong character can only be L, so returning early with
        // level 0 is right.
        if (t[i] == BidiClass::R || t[i] == BidiClass::AL || t[i] == BidiClass::AN) anyRightToLeft = true;
        if (!foundStrong && IsStrong(t[i])) {
            foundStrong = true;
            p.level = t[i] == BidiClass::L ? 0 : 1;
        }
    }
    // Without a right-to-left character every level stays 0.
    if (!anyRightToLeft) return p;

    // Stands in for the missing neighbour at both ends of the paragraph, and is the direction in
    // force until the first strong character.
    const BidiClass sos = p.level == 0 ? BidiClass::L : BidiClass::R;
    // W1: marks (and the ignored controls) take the class of what precedes.
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == BidiClass::NSM || t[i] == BidiClass::BN) {
            // The previous entry has already been rewritten, so a chain of marks passes its base's
            // class along: AL NSM NSM becomes AL AL AL. A control in first place stays BN, which
            // leaves lastStrong alone, and is settled with the neutrals.
            t[i] = i == 0 ? (t[i] == BidiClass::NSM ? sos : BidiClass::BN) : t[i - 1];
        }
    }
    // W2: European digits after Arabic letters are Arabic numbers. W3: AL is R.
    BidiClass lastStrong = sos;
    for (size_t i = 0; i < n; ++i) {
        if (IsStrong(t[i])) lastStrong = t[i];
        if (t[i] == BidiClass::EN && lastStrong == BidiClass::AL) t[i] = BidiClass::AN;
    }
    // This must wait until W2 has finished, because W2 needs to tell Arabic letters from Hebrew
    // ones. From here on only R has to be tested.
    for (BidiClass& c : t) {
        if (c == BidiClass::AL) c = BidiClass::R;
    }
    // W4: one separator between two numbers of a kind joins them.
    for (size_t i = 1; i + 1 < n; ++i) {
        // Only a single separator joins: "1,2" becomes EN EN EN, while in "1,,2" each comma has
        // another comma beside it and neither changes. Plus and minus join European digits only,
        // whereas CS also joins two AN.
        if (t[i] == BidiClass::ES && t[i - 1] == BidiClass::EN && t[i + 1] == BidiClass::EN)
            t[i] = BidiClass::EN;
        if (t[i] == BidiClass::CS && t[i - 1] == t[i + 1] &&
            (t[i - 1] == BidiClass::EN || t[i - 1] == BidiClass::AN)) {
            t[i] = t[i - 1];
        }
    }
    // W5: terminators next to European digits belong to the number.
    for (size_t i = 0; i < n;) {
        if (t[i] != BidiClass::ET) {
            ++i;
            continue;
        }
        size_t e = i;
        while (e < n && t[e] == BidiClass::ET) ++e;
        // A number on either side is enough for the whole run, so both signs in "$$5" become EN. A
        // percent sign beside an Arabic number stays ET and turns neutral in W6.
        const bool touches = (i > 0 && t[i - 1] == BidiClass::EN) || (e < n && t[e] == BidiClass::EN);
        if (touches)
            std::fill(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(e),
                      BidiClass::EN);
        i = e;
    }
    // W6: separators and terminators left over are neutral.
    for (BidiClass& c : t) {
        if (c == BidiClass::ES || c == BidiClass::ET || c == BidiClass::CS) c = BidiClass::ON;
    }
    // W7: European digits after left-to-right text are left to right.
    lastStrong = sos;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == BidiClass::L || t[i] == BidiClass::R) lastStrong = t[i];
        // In a left-to-right paragraph, leading digits become L too, since lastStrong starts as
        // sos; they end at level 0 instead of 2.
        if (t[i] == BidiClass::EN && lastStrong == BidiClass::L) t[i] = BidiClass::L;
    }
    // N1/N2: neutrals between two equal directions take it (numbers count
    // as right to left); others take the paragraph's direction.
    const auto direction = [](BidiClass c) {
        return c == BidiClass::L ? BidiClass::L : BidiClass::R;  // R, EN, AN
    };
    for (size_t i = 0; i < n;) {
        if (!IsNeutral(t[i])) {
            ++i;
            continue;
        }
        size_t e = i;
        while (e < n && IsNeutral(t[e])) ++e;
        const BidiClass before = i == 0 ? sos : direction(t[i - 1]);
        const BidiClass after = e == n ? sos : direction(t[e]);
        // In a left-to-right paragraph, the space in R WS R becomes R, as does the one in R WS EN,
        // while the one in L WS R becomes L.
        const BidiClass resolved = before == after ? before : sos;
        std::fill(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(e),
                  resolved);
        i = e;
    }
    // I1/I2: implicit levels.
    for (size_t i = 0; i < n; ++i) {
        // Numbers get level 2 in either kind of paragraph unless W7 made them L, so they read left
        // to right inside right-to-left text. Three Hebrew letters followed by "12" give 1 1 1 2
        // 2.
        uint8_t level = static_cast<uint8_t>(p.level);
        if (p.level == 0) {
            if (t[i] == BidiClass::R) level = 1;
            if (t[i] == BidiClass::AN || t[i] == BidiClass::EN) level = 2;
        } else if (t[i] == BidiClass::L || t[i] == BidiClass::EN || t[i] == BidiClass::AN) {
            level = 2;
        }
        p.levels[i] = level;
        if (level != 0) p.mixed = true;
    }
    ResetTrailingWhitespace(cps, p.levels, p.level);
    return p;
}

// Works in place on as many items as both spans have.
void ResetTrailingWhitespace(std::span<const uint32_t> cps, std::span<uint8_t> levels, int paragraphLevel) {
    const size_t n = std::min(cps.size(), levels.size());
    for (size_t i = n; i > 0; --i) {
        const BidiClass c = GetBidiClass(cps[i - 1]);
        // Controls are passed over so that a joiner among the trailing spaces doesn't end the
        // walk. A line break, class B, does end it.
        if (c != BidiClass::WS && c != BidiClass::BN && c != BidiClass::S) break;
        levels[i - 1] = static_cast<uint8_t>(paragraphLevel);
    }
    // Tabs and the whitespace before them also sit at the paragraph level.
    for (size_t i = 0; i < n; ++i) {
        // A tab thus splits a right-to-left run in two. With paragraph level 0, R WS S R arrives
        // as 1 1 1 1 and leaves as 1 0 0 1.
        if (GetBidiClass(cps[i]) != BidiClass::S) continue;
        levels[i] = static_cast<uint8_t>(paragraphLevel);
        for (size_t k = i; k > 0; --k) {
            const BidiClass c = GetBidiClass(cps[k - 1]);
            if (c != BidiClass::WS && c != BidiClass::BN) break;
            levels[k - 1] = static_cast<uint8_t>(paragraphLevel);
        }
    }
}

// Entry k of the result is the index of the item drawn in place k from the left. Levels 1 1 1 2 2
// become 0 1 2 4 3 after the pass for level 2 and 3 4 2 1 0 after level 1: the digits, reversed
// twice, keep their reading order.
std::vector<size_t> VisualOrder(std::span<const uint8_t> levels) {
    const size_t n = levels.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    if (n == 0) return order;
    // 255 means that no odd level has been seen.
    uint8_t highest = 0, lowestOdd = 255;
    for (uint8_t l : levels) {
        highest = std::max(highest, l);
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    }
    if (lowestOdd == 255) {
        // No odd level: runs at even levels above zero still reverse twice,
        // which leaves them in place; only odd levels move anything.
        return order;
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < n;) {
            // Levels are looked up through order because earlier passes have already moved items.
            // Those moves stayed inside runs of a higher level, so each run for this level is
            // still contiguous.
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t e = i;
            while (e < n && levels[order[e]] >= level) ++e;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(e));
            i = e;
        }
    }
    return order;
}

}  // namespace engine
