// TemporaryCopies: the files and folders the program extracted for its own
// use (the copies that Open made, the folders of drags out of an archive).
// A delete of such a path, or of anything inside such a folder, is
// permanent: the Recycle Bin never fills with the program's scratch copies.
// Process-wide, safe from any thread.
#pragma once

#include <string>

namespace TemporaryCopies {
void Remember(const std::string& path);
void Forget(const std::string& path);
// True when the path is a remembered one or lies inside a remembered folder
// (compared without regard to case, '/' taken as '\').
bool Contains(const std::string& path);
} // namespace TemporaryCopies
