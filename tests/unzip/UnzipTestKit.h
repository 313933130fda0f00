// What the unzip tests share: scratch folders, files, and command blocks run
// over archives in memory.
#pragma once

#include "unzip/dunzip.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A fresh folder under the temporary folder, removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "\\" + relative; }

private:
    std::string m_path;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadFileBytes(const std::string& path);
bool PathExists(const std::string& path);
// The file's last write time as a local DOS stamp (date << 16 | time).
uint32_t FileDosStamp(const std::string& path);
void SetFileDosStamp(const std::string& path, uint16_t date, uint16_t time);

// The block as the program fills it before every call, for function and item.
UnzipCommandBlock MakeBlock(uint32_t function, int item);

// Runs block over the archive bytes (function 1 needs no item).
int RunBlock(UnzipCommandBlock& block, const std::vector<uint8_t>& archive);

// Tests item of archive (function 8, test only).
int TestItem(const std::vector<uint8_t>& archive, int item, const char* password = nullptr);

// Extracts item of archive into folder (function 8, add).
int ExtractItem(const std::vector<uint8_t>& archive, int item, const std::string& folder,
                const char* password = nullptr);
