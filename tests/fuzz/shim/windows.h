// The host-native fuzz build's stand-in for the Win32 header: the unzip
// library's parsers need only what dunzip.h declares its export with (the
// calling convention, and __declspec, which an ELF build has no use for).
#pragma once

#define WINAPI
#define __declspec(attribute)
