// The fixture of the scan tests: the archive actions' fixture (a folder of
// the test's own, quiet settings, archives built there) with the temporary
// folder pointed into it, the application's scanner services installed,
// the stub scanner as the scanner, and what the stub recorded read back.
#pragma once

#include "ActionsFixture.h"

#include "app/VexloApp.h"
#include "operations/guides/ScannerServices.h"
#include "operations/guides/ScannerSettings.h"

#include <map>
#include <string>
#include <vector>

class ScanTest : public ActionsTest
{
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        m_savedSettings = g_ScannerSettings;
        m_previousRun = ScannerServices::SetRunScanner(
            [](const char* folder, HANDLE* process) { return CVexloApp::RunVirusScanner(folder, process); });
        m_previousDelete = ScannerServices::SetDeletePath([](const char* path) { return CVexloApp::DeletePath(path); });
        SetEnvironmentVariableA("QMX_STUB_RECORD", RecordPath().c_str());
        g_ScannerSettings.SetCommand(StubPath().c_str(), "%a /s", FALSE);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("QMX_STUB_RECORD", nullptr);
        ScannerServices::SetRunScanner(m_previousRun);
        ScannerServices::SetDeletePath(m_previousDelete);
        g_ScannerSettings = m_savedSettings;
        ActionsTest::TearDown();
    }

    static std::string StubPath()
    {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder = path;
        return folder.substr(0, folder.find_last_of('\\')) + "\\stub_scanner.exe";
    }
    std::string RecordPath() const { return m_folder / "record.txt"; }
    std::string TempPath() const { return m_folder / "temp"; }

    // The stub's lines by key; "file" lines in order.
    std::multimap<std::string, std::string> ReadRecord() const
    {
        std::multimap<std::string, std::string> lines;
        const std::string text = ReadWhole(RecordPath());
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                lines.emplace(line.substr(0, equals), line.substr(equals + 1));
            start = end + 1;
        }
        return lines;
    }

    CScannerSettings m_savedSettings;
    ScannerServices::RunScannerHook m_previousRun;
    ScannerServices::DeletePathHook m_previousDelete;
    TemporaryFolderAt m_temp{m_folder / "temp"};
};
