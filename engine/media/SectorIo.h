// Whole 512-byte sectors read from or written to a device or image handle
// at their place; false unless all of them went through.
#pragma once

#include <windows.h>

#include <cstdint>

bool ReadSectorsAt(HANDLE handle, uint32_t first, uint32_t count, uint8_t* buffer);
bool WriteSectorsAt(HANDLE handle, uint32_t first, uint32_t count, const uint8_t* buffer);
