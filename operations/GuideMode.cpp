/*
 * Defines the shared guide mode, which starts as the plain Zip Guide.
 */
#include "operations/GuideMode.h"

int GuideMode = kGuideZip;
