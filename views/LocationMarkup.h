// The statistics pane's markup for a location: a header (the location's icon,
// its name and three rules in the kind's colours) and a hint on what can be
// done there. Names come from the disk or an archive, so they are escaped
// before they go into the markup.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The text with each "/", "<" and ">" behind a "/", so that the markup shows
// it as written.
std::string EscapeMarkupText(std::string_view text);

// The pattern with each "%s" replaced, in order, by the next text as it is
// (callers escape what needs it); a "%s" without a text is dropped.
std::string FormatMarkup(std::string_view pattern, std::initializer_list<std::string_view> texts);

// The header markup of a location of the given kind code and display name
// (not yet escaped); a code without a row leaves icon, name and colours empty.
std::string BuildLocationHeader(int code, std::string_view displayName);

// The hint markup of a code, offering statistics or a preview; a code without
// a row keeps the previous hint.
std::string BuildLocationHint(int code, bool statisticsOnly, const std::string& previousHint);

struct LocationMarkup
{
    std::string header;
    std::string hint;
};

// Both parts of a location's markup, the hint starting from the window's
// previous one. The pane shows header followed by hint.
LocationMarkup ShowLocationMarkup(int code, std::string_view displayName, bool statisticsOnly,
                                  const std::string& previousHint);
