/*
 * Fills constant markup patterns with a location's values. ShowLocationMarkup joins two
 * independent parts: the header, filled from the kind's table row, and the hint, chosen by the
 * code. The display name passes through EscapeMarkupText before FormatMarkup, which copies its
 * texts unchanged.
 */
#include "views/LocationMarkup.h"

#include "views/LocationKinds.h"

namespace {

// The slots are icon, name, then the dark, middle and light colours, and the list given to
// FormatMarkup must keep this order. Each colour completes a rule tag, so "128,0,0" makes
// "r=90,128,0,0", the four numbers the layout's parser requires.
constexpr std::string_view kHeader =
    "<p><aR><i=%s></a><p><aR><b><f=5>%s</f></b><p><aR><r=90,%s></r></a><aR><r=65,%s></r></a>"
    "<aR><r=30,%s></r></a></p>";

constexpr std::string_view kZipHint =
    "Click a file to %s.</p><p><p><p><p><b><f=-1>You can:</b><p><aL><r=50,128,0,0></r></a></c>"
    "<b>Add</b> or <b>extract</b> files by drag and drop or <b>right click</b> on a file for a menu.</f><p>";

constexpr std::string_view kFolderHint =
    "Click a file to %s.</p><p><p><p><p><p><p>Open <b>Folders</b> and <b>Zip Archives</b> by double clicking."
    "<p><p><aL><r=50,0,0,128></r></a></c><f=-1>Click <c=0,0,128><b>Both Buttons</b></c> to clear the "
    "current selection.</f><p>";

constexpr std::string_view kListHint =
    "Click a file to %s.</p><p><p><p><p><p><b>Hover</b> over the filename to see the files home folder."
    "<p><p><b>Double click</b> to open the file or right click for a menu.<p><p><aL><r=50,128,0,0></r></a></c>"
    "<f=-1>Click <c=128,0,0><b>Both Buttons</b></c> to clear the current selection.</f><p>";

} // namespace

std::string EscapeMarkupText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '/' || c == '<' || c == '>')
            out += '/';
        out += c;
    }
    return out;
}

std::string FormatMarkup(std::string_view pattern, std::initializer_list<std::string_view> texts)
{
    std::string out;
    out.reserve(pattern.size() + 64);
    auto next = texts.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A "%" at the end or before another letter is copied as it stands. Inserted texts are not
        // scanned again, so a name holding "%s" takes no other slot's text.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            if (next != texts.end())
                out += *next++;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string BuildLocationHeader(int code, std::string_view displayName)
{
    const LocationKind* kind = FindLocationKind(code);
    if (!kind)
        return FormatMarkup(kHeader, {"", "", "", "", ""});
    // The escaped name is a temporary that lives until the end of this full expression, long
    // enough for the view of it that FormatMarkup reads.
    return FormatMarkup(kHeader, {kind->icon, EscapeMarkupText(displayName), kind->dark, kind->middle, kind->light});
}

std::string BuildLocationHint(int code, bool statisticsOnly, const std::string& previousHint)
{
    // The offer may hold tags of its own, so it goes into the pattern unescaped.
    const std::string_view offer = statisticsOnly ? "view its statistics" : "<b>preview</b> its contents";
    switch (code) {
    case LK_ZIP:
        return FormatMarkup(kZipHint, {offer});
    case LK_FOLDER:
    case LK_COMPUTER:
    case LK_REMOVABLE:
    case LK_HARDDRIVE:
    case LK_CDROM:
        return FormatMarkup(kFolderHint, {offer});
    case LK_ZIPLIST:
        return FormatMarkup(kListHint, {offer});
    default:
        return previousHint;
    }
}

LocationMarkup ShowLocationMarkup(int code, std::string_view displayName, bool statisticsOnly,
                                  const std::string& previousHint)
{
    return {BuildLocationHeader(code, displayName), BuildLocationHint(code, statisticsOnly, previousHint)};
}
