// The option pages' combo boxes as plain data: each combo lists the names of
// a table in order, and its selection stands for the value of that name. A
// stored value that no name has shows no selection and is written back
// unchanged, so a value the page does not know (a job kind of "delete", a
// window style of a later version) survives a visit of the page.
#pragma once

#include <span>

class CDataExchange;
class CWnd;

struct OptionChoice
{
    const char* name;
    int value;
};

// The index of the first row with the value; -1 when there is none.
int ChoiceIndexOfValue(std::span<const OptionChoice> choices, int value);
// The value of the row at index; unchanged for an index without a row.
int ChoiceValueOfIndex(std::span<const OptionChoice> choices, int index, int unchanged);

// Fills the combo box with the names, in order.
void FillChoices(CWnd& page, int id, std::span<const OptionChoice> choices);
// Exchanges the value with the combo's selection.
void DDX_Choice(CDataExchange* exchange, int id, std::span<const OptionChoice> choices, int& value);

// The tables of the pages.
namespace OptionChoices
{
// "General": where zip files open, what the tray tool opens (environment kinds).
extern const OptionChoice kOpenZipFilesIn[3];
extern const OptionChoice kTrayToolOpens[2];
// The windows' panels pages: action bar styles, preview placements, navigation bar styles.
extern const OptionChoice kActionToolbar[4];
extern const OptionChoice kPreviewBesideFirst[3];
extern const OptionChoice kPreviewBelowFirst[3];
extern const OptionChoice kNavigatorToolbar[3];
// "Zip Options" and "UnZip Options": settings-record values.
extern const OptionChoice kZipJobKind[4];
extern const OptionChoice kCompression[5];
extern const OptionChoice kZipDate[3];
extern const OptionChoice kPathMode[2];
extern const OptionChoice kUnzipOperation[3];
// "Internet Browser Support": the hidden window-kind combo.
extern const OptionChoice kBrowserOpenIn[3];
}
