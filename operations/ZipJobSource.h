// ZipJobSource: where a zip run's files come from. The zip runner asks the
// source of the job's kind to add its selection to the current document's
// member table: 0 and 1 the source view, 2 the zipping guide's first step,
// 4 the drop target (kind 3, a member table the caller prepared, has none).
// A hook: the windows that own a selection (above this layer) install
// themselves when they are made; the console driver installs one over its
// command line.
#pragma once

class ZipJobSource
{
public:
    enum Kind
    {
        kindView = 0,
        kindViewSelection = 1,
        kindGuide = 2,
        kindPrepared = 3,
        kindDrop = 4,
        kindCount = 5,
    };

    virtual ~ZipJobSource() = default;

    // Adds the selection through CZipDoc::AddFile (or the catalogue's
    // AddFolderToZip) to g_ZipObject's current document.
    virtual void AddSelectionToJob() = 0;
    // The zip run of a job from this source has ended (written, refused,
    // failed or cancelled): what the source changed for the job goes back.
    virtual void EndZipJob() {}

    // Installs the source of a kind (nullptr: none); returns the previous one.
    static ZipJobSource* Set(int kind, ZipJobSource* source);
    // The source of a kind, nullptr when none is installed or the kind has none.
    static ZipJobSource* For(int kind);
};
