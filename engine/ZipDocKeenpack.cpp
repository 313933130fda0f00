// Classification of the members against their source files, and the rescan
// of the recorded folders. The reader calls both after reading the
// directory of an archive with valid Keenpack data; until classification is
// built the members keep the status the reader gave them (6).
#include "engine/ZipDoc.h"

int CZipDoc::ClassifyKeenpackMembers()
{
    return 1;
}

void CZipDoc::RescanKeenpackSources()
{
}
