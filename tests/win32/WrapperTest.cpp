// The owning wrappers close what they own exactly once, and the DDE wrappers
// make, read back and free string handles in their own instance.
#include "win32/DdeInstance.h"
#include "win32/DdeString.h"
#include "win32/ScopedDescriptor.h"
#include "win32/ScopedHandle.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include <string>

namespace {

// GetHandleInformation fails on a closed handle, which makes it a probe that leaves the handle
// unchanged. The flags it returns are not used.
bool HandleIsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != 0;
}

// Initializing DDE needs a callback, but these tests only handle strings and start no
// conversation, so it has nothing to answer.
HDDEDATA CALLBACK NoTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

} // namespace

TEST(Win32WrapperTest, OwnedHandlesAndDescriptorsCloseOnceWhenTheyGo)
{
    TestFolder folder;
    folder.WriteFile("a.txt", "abc");
    const std::string path = folder / "a.txt";
    HANDLE raw = INVALID_HANDLE_VALUE;
    {
        ScopedHandle handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(handle.IsValid());
        // The raw value is kept because the wrapper forgets it on Close, and the test still has to
        // ask the system about it.
        raw = handle.Get();
        EXPECT_TRUE(HandleIsOpen(raw));
        handle.Close();
        EXPECT_FALSE(handle.IsValid());
        // A second Close, and then the destructor at the end of the block, must find nothing left
        // to close.
        handle.Close();
    }
    EXPECT_FALSE(HandleIsOpen(raw));

    int fd = -1;
    {
        ScopedDescriptor descriptor(_open(path.c_str(), _O_RDONLY | _O_BINARY));
        fd = descriptor.Get();
        ASSERT_GE(fd, 0);
    }
    // The descriptor was closed: the number is free again.
    EXPECT_EQ(_close(fd), -1);
    EXPECT_FALSE(ScopedHandle().IsValid());
    EXPECT_LT(ScopedDescriptor().Get(), 0);
}

TEST(Win32WrapperTest, DdeStringHandlesReadBackBoundedAndAreFreed)
{
    DdeInstance instance;
    EXPECT_FALSE(instance.IsValid());
    ASSERT_EQ(instance.Initialize(NoTransactions, APPCMD_CLIENTONLY), static_cast<UINT>(DMLERR_NO_ERROR));
    ASSERT_TRUE(instance.IsValid());
    {
        // The inner block ends the string's life before Uninitialize, since a string handle
        // belongs to its instance and must be freed while that exists.
        DdeString service(instance, "VexloServer");
        ASSERT_NE(service.Get(), nullptr);
        EXPECT_EQ(instance.QueryString(service.Get()), "VexloServer");
        // The limit counts the terminator: 6 leaves room for the five characters "Vexlo".
        EXPECT_EQ(instance.QueryString(service.Get(), 6), "Vexlo");
        EXPECT_EQ(instance.QueryString(nullptr), "");
        service.Free();
        EXPECT_EQ(service.Get(), nullptr);
    }
    instance.Uninitialize();
    EXPECT_FALSE(instance.IsValid());
    // Without an instance no handle is made.
    DdeString none(instance, "System");
    EXPECT_EQ(none.Get(), nullptr);
}
