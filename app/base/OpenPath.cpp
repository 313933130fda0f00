/*
 * Hands a path to the main frame by a posted message, which returns before the frame has handled
 * it, so the path travels in a heap copy.
 */
#include "app/base/OpenPath.h"

#include "app/base/AppServices.h"
#include "app/base/OptionId.h"
#include "app/base/ProgramMessages.h"
#include "app/base/RegistryTable.h"

#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <memory>

bool PostOpenPath(const char* path)
{
    // The application's frame, whichever thread asks.
    CWinApp* app = AfxGetApp();
    CWnd* main = app != nullptr ? app->m_pMainWnd : nullptr;
    if (path == nullptr || main == nullptr || main->m_hWnd == nullptr)
        return false;
    BYTE reuse = TRUE;
    AppServices::RegistryTable().ReadBool(optionReuseWindows, reuse);
    auto copy = std::make_unique<char[]>(MAX_PATH);
    lstrcpynA(copy.get(), path, MAX_PATH);
    if (!::PostMessageA(main->m_hWnd, WM_OPENPATH, reinterpret_cast<WPARAM>(copy.get()), reuse))
        return false;
    // From here the receiver owns the copy; after a failed post the unique_ptr still frees it.
    copy.release();
    return true;
}
