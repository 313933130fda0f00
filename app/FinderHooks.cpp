/*
 * Installs the callback that opens a Finder and keeps the other hooks; app is captured by
 * reference and must outlive it.
 */
#include "app/FinderHooks.h"

#include "app/MainFrameHooks.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"

#include <utility>

void InstallFinderHooks(CVexloApp& app)
{
    MainFrameHooks hooks = GetMainFrameHooks();
    hooks.newFinder = [&app] {
        if (app.m_pFindTemplate != nullptr)
            app.m_pFindTemplate->OpenDocumentFile(nullptr);
    };
    SetMainFrameHooks(std::move(hooks));
}
