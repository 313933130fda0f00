/*
 * Turns the block's two flags into one mode, then decides from the target's presence and the two
 * stamps whether to write.
 */
#include "OverwriteRule.h"

OverwriteMode OverwriteModeOf(int freshen, int update)
{
    if (freshen)
        return OverwriteMode::Freshen;
    if (update)
        return OverwriteMode::Update;
    return OverwriteMode::Add;
}

bool ShouldWrite(OverwriteMode mode, bool targetExists, uint32_t memberStamp, uint32_t targetStamp)
{
    bool newer = memberStamp > targetStamp;
    switch (mode) {
    case OverwriteMode::Add:
        return true;
    case OverwriteMode::Update:
        // Existence is tested first because a missing file's stamp means nothing.
        return !targetExists || newer;
    case OverwriteMode::Freshen:
        return targetExists && newer;
    }
    return false;
}
