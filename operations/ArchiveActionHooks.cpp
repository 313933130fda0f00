/*
 * Keeps replaceable functions for the guides and for opening and releasing the archive document,
 * in globals guarded by one mutex. A function is copied out under the lock and run after the lock
 * is gone, so that a hook may set or run hooks itself and a modal guide does not hold the mutex
 * while it is open. The default open and release work as a pair on g_ZipObject.m_pCurrentDocument.
 */
#include "operations/ArchiveActionHooks.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/DocTemplate.h"

#include <memory>
#include <mutex>

namespace ArchiveActionHooks {
namespace {

std::mutex g_mutex;
GuideHook g_guides[guideCount];
OpenDocumentHook g_open;
ReleaseDocumentHook g_release;

// Without the application: a document already open in the archive template,
// else one of our own that goes when it is released.
std::unique_ptr<CZipDoc> g_ownDocument;

CZipDoc* OpenWithoutApplication(const char* path)
{
    CZipDoc* doc = nullptr;
    if (CDocTemplate* archives = CZipDoc::ArchiveTemplate()) {
        for (POSITION pos = archives->GetFirstDocPosition(); pos != nullptr && doc == nullptr;) {
            auto* open = dynamic_cast<CZipDoc*>(archives->GetNextDoc(pos));
            // Compares the text of the paths without regard to case, so a relative and a full path
            // to the same file do not match.
            if (open != nullptr && !open->m_bEmptyDocument && lstrcmpiA(open->m_szPath, path) == 0)
                doc = open;
        }
    }
    if (doc == nullptr) {
        auto own = std::make_unique<CZipDoc>();
        // The unique_ptr owns this document, so it must not delete itself when
        // ReleaseWithoutApplication calls OnCloseDocument.
        own->m_bAutoDelete = FALSE;
        if (own->OnOpenDocument(path)) {
            g_ownDocument = std::move(own);
            doc = g_ownDocument.get();
        }
    }
    g_ZipObject.m_pCurrentDocument = doc;
    return doc;
}

void ReleaseWithoutApplication()
{
    // Cleared before closing, so that nothing reaches the document through it meanwhile. A
    // document found in the template is left open.
    g_ZipObject.m_pCurrentDocument = nullptr;
    if (g_ownDocument) {
        g_ownDocument->OnCloseDocument();
        g_ownDocument.reset();
    }
}

} // namespace

GuideHook SetGuide(Guide guide, GuideHook hook)
{
    if (guide < 0 || guide >= guideCount)
        return {};
    std::lock_guard<std::mutex> lock(g_mutex);
    // After the swap, hook holds the earlier function, which the caller can set again later.
    std::swap(g_guides[guide], hook);
    return hook;
}

INT_PTR RunGuide(const GuideCall& call)
{
    GuideHook hook;
    if (call.guide >= 0 && call.guide < guideCount) {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_guides[call.guide];
    }
    return hook ? hook(call) : kNotDone;
}

void SetDocumentHooks(OpenDocumentHook open, ReleaseDocumentHook release)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_open = std::move(open);
    g_release = std::move(release);
}

CZipDoc* OpenZipDocument(const char* path)
{
    OpenDocumentHook open;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        open = g_open;
    }
    // A null or empty path clears the current document and does not reach an installed hook.
    if (path == nullptr || *path == 0) {
        g_ZipObject.m_pCurrentDocument = nullptr;
        return nullptr;
    }
    return open ? open(path) : OpenWithoutApplication(path);
}

void ReleaseZipDocument()
{
    ReleaseDocumentHook release;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        release = g_release;
    }
    if (release)
        release();
    else
        ReleaseWithoutApplication();
}
} // namespace ArchiveActionHooks
