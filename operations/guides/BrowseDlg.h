// CBrowseDlg: the base of the dialogs that walk the program's own catalogue
// of drives and folders: a folder list (item 1054) of the current folder's
// subfolders and files, or at the "Vaz Evedudavi" node the zip files of the
// Vaz Evedudavi list; a drive-and-folder combo (1027); up one level (1052),
// new folder (1053) and help (124) bitmap buttons; a name edit (1055); the
// guide picture (1058); and a guide step's Back, Next (or OK) and Cancel.
// Items a template lacks are skipped. It is a guide step (GuideStepDlg.h):
// derived steps chain on with RunStep.
//
// The six virtual operations let a derived dialog decide what Next does:
// UpdateFolderButtons, UpdateNext, RunNextStep, OnItemActivated,
// OnListFilled and OnNext (see below). The base's RunNextStep is that of
// the Zip Guide's destination step.
//
// The typed flag says whether the name edit holds a name the user typed
// (relative to the current folder) or the name of an item picked in the
// list. After every refill of the list nothing is picked any more, so a
// name left in the edit counts as typed from then on.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "app/controls/FolderBox.h"
#include "app/controls/FolderCombo.h"
#include "operations/guides/BrowseDlgRes.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"
#include "operations/guides/ZipListBox.h"

class CComputerDoc;

class CBrowseDlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CBrowseDlg)
public:
    // Takes the archive file name of the settings record as the edit text
    // (typed when not empty) and its destination folder as the start folder.
    CBrowseDlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // Virtual operations, in slot order.
    // Up one level unless at a root; new folder unless at a root or at the
    // "Vaz Evedudavi" node; then UpdateNext with the typed flag.
    virtual void UpdateFolderButtons();
    // Stores the flag; Next only with a name in the edit, not at a root, and
    // not for a typed name at the "Vaz Evedudavi" node.
    virtual void UpdateNext(int typed);
    // The chosen name, path and display path go to the settings record's
    // archive file name, target path and target display text, ".zip"
    // ensured; then zip step 3 runs as the next step (RunStep).
    virtual void RunNextStep();
    // A file item was double-clicked: Next.
    virtual void OnItemActivated();
    // After every refill; the base does nothing.
    virtual void OnListFilled();
    // Next (or OK): the chosen name, full path and display path, then
    // RunNextStep. A name that makes no path is refused with a message.
    virtual void OnNext();

    // Fills item 1054 for the current folder, attaching the list object the
    // folder needs (the "Vaz Evedudavi" list, or the folder list after
    // listing the folder from disk when it is not yet listed).
    void RefillList();

    // Fields, in their order.
    int m_nCurrentFolder = -1;
    int m_nTyped = 0;
    CString m_strEditText;
    CString m_strName;
    CString m_strFullPath;
    CString m_strStartFolder;
    CString m_strDisplayPath;
    CFolderBox m_folderList;
    CZipListBox m_zipList;
    CFolderCombo m_folderCombo;
    CBitmapButtonSysClr m_newFolderButton;
    CBitmapButtonSysClr m_upButton;
    CBitmapButtonSysClr m_helpButton;
    CPictureControl m_picture;

    // The help button's and F1's topic.
    const char* m_pszHelpTopic = "Zip Browse";

protected:
    // The list object on item 1054 (nullptr when none of ours is).
    CFolderBox* CurrentList() const;
    uint16_t CurrentFolderFlags() const;
    bool HasItem(int id) const { return ::GetDlgItem(m_hWnd, id) != nullptr; }
    // Data to the controls; the edit's update then is no typing.
    void DataToControls();
    // The item data of the list's selection; false without one.
    bool SelectedItem(DWORD_PTR& item) const;
    // "Invalid Filename specified !" for a name that makes no path.
    void RefuseName();
    // Enters folder: the list refilled, the combo on it, the buttons updated.
    void EnterFolder(int folder);

    void OnNextClicked();
    void OnListSelChange();
    void OnListDoubleClick();
    void OnUpFolder();
    void OnNewFolder();
    void OnComboSelEndOk();
    void OnComboCloseUp();
    void OnNameUpdate();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool m_bQuietEdit = false;
};
