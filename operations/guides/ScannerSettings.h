// CScannerSettings: the outside virus scanner the program starts on the
// extracted members of an archive (which program, its parameter template,
// run minimised), kept under HKCU "Software\Corvane\Vexlo\Scanner", and the
// scan of an archive itself.
//
// A scan extracts the chosen members into a new folder of its own under the
// temporary folder, starts the scanner there, and once the scanner's process
// has ended deletes that folder (only that folder). The settings record's
// extract folder, its display text and the two extraction options it
// changes are put back afterwards.
#pragma once

#include "framework/framework.h"

#include <string>

class CScannerSettings
{
public:
    static const char kRegistryKey[];

    void Load();
    void Save() const;
    void SetCommand(const char* command, const char* parameters, BOOL minimize);

    // Scans the members of the archive that the masks select ("*.EXE,*.COM"),
    // or with no masks the job's source view's selection. result: the
    // progress dialog's end code. False when the archive cannot be opened
    // or no folder of its own can be made for the scan.
    bool ScanArchive(CWnd* parent, const char* archivePath, INT_PTR* result, const char* masks);
    // The next mask of the mask list into the current mask; false at the end.
    BOOL NextMask();

    char m_szMinimize[MAX_PATH] = {};
    BYTE m_bMinimize = 0;
    char m_szParameters[MAX_PATH] = {};
    char m_szCommand[MAX_PATH] = {};
    CString m_strMaskList;
    CString m_strCurrentMask;
    int m_nMaskCursor = 0;
};

extern CScannerSettings g_ScannerSettings;

// Set by the "Virus Scanner" page when it was left with a scanner that can
// be found (or one the user picked); the virus options sheet returns it.
extern BOOL g_bScannerSet;

// A new folder under the temporary folder named after the archive (a
// number added when that name is taken); empty when none can be made.
std::string MakeScanFolder(const char* archivePath);
