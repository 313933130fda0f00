// Common definitions of the framework: the Win32 headers in their ANSI form and
// the few types and macros that every framework header uses.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cassert>
#include <cstdint>

#ifndef ASSERT
#define ASSERT(expr) assert(expr)
#endif
#ifndef VERIFY
#define VERIFY(expr) ((void)(expr))
#endif

// Positions in the framework's lists: an opaque node handle, NULL for none.
struct FrameworkPosition;
typedef FrameworkPosition* POSITION;
