/*
 * Builds the names and the command line for a restart and checks stored window records; the
 * registry itself is not touched here.
 */
#include "app/RestartState.h"

#include "app/base/WindowOptionRecord.h"

#include <cstring>

std::string ViewValueName(int slot)
{
    return "ViewID" + std::to_string(slot);
}

bool IsUsableViewValue(DWORD type, const uint8_t* data, size_t size)
{
    if (type != REG_BINARY || data == nullptr || size != WindowOptionRecord::kSize)
        return false;
    // The size test above makes this copy fill the record exactly, and the header is read only
    // afterwards.
    WindowOptionRecord record;
    std::memcpy(record.Data(), data, size);
    return record.Int(0) == 2 && record.Int(4) == static_cast<int32_t>(WindowOptionRecord::kSize);
}

std::string RunOnceCommand(const char* quotedProgram)
{
    if (quotedProgram == nullptr || *quotedProgram == 0)
        return {};
    return std::string(quotedProgram) + " /s";
}
