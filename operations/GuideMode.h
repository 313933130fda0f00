// GuideMode: how the guide steps' chain was entered. 0 the Zip Guide from a
// menu, a file view or a drop; 3 the Zip Guide from an archive view (step 1
// goes straight to step 3); 4 a Keenpack operation; 5 the Keenpack guide
// run from the Keenpack update dialog; 6 the UnZip Guide. The code that
// starts a chain sets it first.
#pragma once

enum : int
{
    kGuideZip = 0,
    kGuideZipFromArchive = 3,
    kGuideKeenpack = 4,
    kGuideKeenpackFromUpdate = 5,
    kGuideUnZip = 6,
};

extern int GuideMode;
