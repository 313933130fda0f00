// ArchiveActionHooks: what the archive actions reach through the layers
// above them. The guides (built above this layer) fill their entries when
// they exist; until then each entry is empty and a
// call does nothing and answers kNotDone. The archive-document brackets
// default to a document of the archive template's or one of their own,
// until the application object installs its own (CVexloApp::OpenZipDocument
// and ReleaseZipDocument).
#pragma once

#include <windows.h>

#include <functional>

class ArchiveActionView;
class CZipDoc;

namespace ArchiveActionHooks {
// A hook's answer when nothing was run.
constexpr INT_PTR kNotDone = -1;

enum Guide
{
    guideUnZipStep2,      // unzip step 2 (archive op 2, the archive view's Extract...)
    guideNameZipFile,     // "Name your Zip file" (zip mode 1)
    guideZipStep1,        // zipping guide step 1 (New zip archive, Add / Create...)
    guideZipStep2,        // zip mode 2
    guideZipStep3,        // "Zip Preview - Options" (zip mode 3)
    dialogZipProgress,    // "Zip Progress"
    guideCount,
};

struct GuideCall
{
    Guide guide = guideUnZipStep2;
    // The view that opened it (unzip step 2's source view, step 1's owner).
    ArchiveActionView* sourceView = nullptr;
    // Unzip step 2 opened as if from step 1 (a shell request with a target).
    bool fromStep1 = false;
    // A notice's text.
    const char* text = nullptr;
};

// Runs the guide or dialog modally with no previous step and returns its
// end code.
using GuideHook = std::function<INT_PTR(const GuideCall& call)>;
GuideHook SetGuide(Guide guide, GuideHook hook);
INT_PTR RunGuide(const GuideCall& call);

// Makes the archive the current document (g_ZipObject.m_pCurrentDocument);
// nullptr when it cannot be opened. Release lets it go again.
using OpenDocumentHook = std::function<CZipDoc*(const char* path)>;
using ReleaseDocumentHook = std::function<void()>;
void SetDocumentHooks(OpenDocumentHook open, ReleaseDocumentHook release);
CZipDoc* OpenZipDocument(const char* path);
void ReleaseZipDocument();
} // namespace ArchiveActionHooks
