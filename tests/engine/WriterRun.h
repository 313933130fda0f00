// What the writer's tests share: one run of the writer over files of a test
// folder, the files a folder holds (a temporary file left behind shows), text
// to compress, and a file dated ahead so that its member counts as changed.
#pragma once

#include "support/TestFolder.h"

#include <functional>
#include <string>
#include <vector>

class CZipDoc;

// Opens the archive when it exists, adds the files named (or marks those
// members for deletion) and runs the writer with a quiet runner. edit sees
// the document before the run, inspect runs after it. The writer's result.
int RunWriter(const TestFolder& folder, const std::string& archive, const std::vector<std::string>& names,
              bool remove = false, const std::function<void(CZipDoc&)>& edit = nullptr,
              const std::function<void()>& inspect = nullptr);

// The names of the files in the folder, sorted.
std::vector<std::string> FilesIn(const TestFolder& folder);

// Words and line ends that deflate to a fair share of their size, the same
// on every run for a seed.
std::string Text(size_t size, unsigned seed);

// Writes the file and dates it an hour ahead.
void WriteChanged(const TestFolder& folder, const std::string& name, const std::string& bytes);
