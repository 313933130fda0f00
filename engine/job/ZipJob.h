// ZipJob: one zip or delete job's target in the settings record
// (g_ZipObject): the archive's full path and its file name, the catalogue
// the job's files are found in (g_pComputerDoc) and the current document:
// none, for the zip runner's target step to find, open or make, or the
// archive opened or begun here, for a run of the writer itself. Every caller
// of a run sets its job up here: qmxdrive and the tests so far, the windows
// when they come.
//
// The job holds what it made: the catalogue when none is given, and the
// document. When it ends the record's current document is cleared and the
// catalogue before the job is back.
#pragma once

#include <memory>
#include <string>

class CComputerDoc;
class CZipDoc;

class ZipJob
{
public:
    // A job on the archive at path (made full against the current folder),
    // its files found in catalogue, or in a fresh catalogue of its own.
    explicit ZipJob(const char* path, CComputerDoc* catalogue = nullptr);
    ~ZipJob();
    ZipJob(const ZipJob&) = delete;
    ZipJob& operator=(const ZipJob&) = delete;

    // The archive read as the current document; false when it cannot be
    // read (the document stays current, as read so far).
    bool OpenArchive();
    // An empty document as the current one: a new archive for the writer.
    CZipDoc& NewArchive();
    // The job's own document, nullptr before OpenArchive or NewArchive.
    CZipDoc* Document() const { return m_document.get(); }
    CComputerDoc& Catalogue() const { return *m_catalogue; }

    // Adds the file base\name to the document, its member name relative to
    // base (name may hold subfolders, with \ or /). False when the
    // catalogue has no such file or the document refuses it.
    bool AddFile(const std::string& base, const std::string& name);

private:
    std::unique_ptr<CComputerDoc> m_ownCatalogue;
    CComputerDoc* m_catalogue;
    CComputerDoc* m_previousCatalogue;
    std::unique_ptr<CZipDoc> m_document;
};
