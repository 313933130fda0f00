/*
 * Maps stored option values to combo box rows and back through constant tables, so the order shown
 * is independent of the numbers stored. DDX_Choice turns a value into a row index when the page is
 * loaded and the selected index into a value when it is saved. Only the row position links the
 * two, so a combo must be filled by FillChoices from the same table that DDX_Choice is given.
 */
#include "operations/guides/OptionChoices.h"

#include "engine/job/ZipObject.h"
#include "framework/framework.h"
#include "views/BrowseWindowRules.h"

// The environment kinds of the options "Environment" (400, 401, 605).
namespace
{
constexpr int kEnvironmentControlPanel = 0;
constexpr int kEnvironmentNothing = 1;
constexpr int kEnvironmentExplorer = 2;
constexpr int kEnvironmentNavigator = 3;
}

int ChoiceIndexOfValue(std::span<const OptionChoice> choices, int value)
{
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value == value)
            return static_cast<int>(i);
    // The combo box also takes -1 as no selection, so the result can be passed on as it is.
    return -1;
}

int ChoiceValueOfIndex(std::span<const OptionChoice> choices, int index, int unchanged)
{
    // A combo without a selection reports -1 and ends here, which keeps the old value.
    if (index < 0 || static_cast<size_t>(index) >= choices.size())
        return unchanged;
    return choices[static_cast<size_t>(index)].value;
}

void FillChoices(CWnd& page, int id, std::span<const OptionChoice> choices)
{
    HWND combo = ::GetDlgItem(page.m_hWnd, id);
    if (combo == nullptr)
        return;
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // CB_ADDSTRING appends only in a combo without the CBS_SORT style; a sorted combo would put
    // its rows out of step with the table.
    for (const OptionChoice& choice : choices)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.name));
}

void DDX_Choice(CDataExchange* exchange, int id, std::span<const OptionChoice> choices, int& value)
{
    // For saving, -1 is just a start value that DDX_CBIndex replaces with the selection. In
    // kOpenZipFilesIn a stored 0 selects row 2, and picking row 0 stores 2.
    int index = exchange->m_bSaveAndValidate ? -1 : ChoiceIndexOfValue(choices, value);
    DDX_CBIndex(exchange, id, index);
    if (exchange->m_bSaveAndValidate)
        value = ChoiceValueOfIndex(choices, index, value);
}

namespace OptionChoices
{
const OptionChoice kOpenZipFilesIn[3] = {
    {"in Explorer Window", kEnvironmentExplorer},
    {"in Navigator Window", kEnvironmentNavigator},
    {"in Control Panel Window", kEnvironmentControlPanel},
};
const OptionChoice kTrayToolOpens[2] = {
    {"Control Panel Window", kEnvironmentControlPanel},
    {"Vaz Evedudavi", kEnvironmentNothing},
};
const OptionChoice kActionToolbar[4] = {
    {"Captioned", AB_CAPTIONED},
    {"Large buttons", AB_LARGE},
    {"Small buttons", AB_SMALL},
    {"Hidden", AB_HIDDEN},
};
const OptionChoice kPreviewBesideFirst[3] = {
    {"Beside", PP_BESIDE},
    {"Below", PP_BELOW},
    {"None", PP_NONE},
};
// Holds the same values as kPreviewBesideFirst with the first two rows exchanged, so row 0 means a
// different placement in each table.
const OptionChoice kPreviewBelowFirst[3] = {
    {"Below", PP_BELOW},
    {"Beside", PP_BESIDE},
    {"None", PP_NONE},
};
const OptionChoice kNavigatorToolbar[3] = {
    {"Long", NB_LONG},
    {"Short", NB_SHORT},
    {"Hidden", NB_HIDDEN},
};
const OptionChoice kZipJobKind[4] = {
    {"Add to", CZipObject::jobAdd},
    {"Update", CZipObject::jobUpdate},
    {"Refresh", CZipObject::jobRefresh},
    {"Create (Replace)", CZipObject::jobCreate},
};
const OptionChoice kCompression[5] = {
    {"None", 0}, {"Low", 1}, {"Normal", 2}, {"High", 3}, {"Maximum", 4},
};
const OptionChoice kZipDate[3] = {
    {"Today", CZipObject::dateToday},
    {"Newest", CZipObject::dateNewest},
    {"Oldest", CZipObject::dateOldest},
};
const OptionChoice kPathMode[2] = {
    {"Full Path", 0},
    {"Relative Path", 1},
};
const OptionChoice kUnzipOperation[3] = {
    {"Add", 0}, {"Update", 1}, {"Freshen", 2},
};
const OptionChoice kBrowserOpenIn[3] = {
    {"Open in Explorer Window", kEnvironmentExplorer},
    {"Open in Navigator Window", kEnvironmentNavigator},
    {"Open in Control Panel Window", kEnvironmentControlPanel},
};
}
