// What a test asks of an archive it made: its member names as the engine
// reads them, and the extraction runner's test of every member.
#pragma once

#include <string>
#include <vector>

// The members' names, sorted; empty when the archive cannot be read.
std::vector<std::string> ArchiveMemberNames(const std::string& path);
// 0 when every member tests good; -1 when the archive cannot be read,
// else the runner's result code.
int TestArchiveMembers(const std::string& path);
