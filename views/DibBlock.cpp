/*
 * Returns a packed DIB to the heap it came from.
 */
#include "views/DibBlock.h"

#include "views/DibMemory.h"

void DibDeleter::operator()(uint8_t* dib) const
{
    FreeDibMemory(dib);
}
