// An item's output file. A new file is made in place; an existing one is
// replaced through a temporary file beside it, so that a failed item leaves the
// old file as it was. Until Commit succeeds the output is not kept: the
// destructor closes and removes it, so no truncated file is left looking like
// a good one.
#pragma once

#include "EolTranslator.h"
#include "ItemSink.h"

#include <windows.h>

#include <memory>
#include <string>

class FileSink : public ItemSink
{
public:
    FileSink() = default;
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Makes a new file at path. Returns 0 or UNZIP_OUTPUT_FILE; when a file or
    // folder is already there it returns 0 with exists set and makes nothing.
    int CreateNew(const std::string& path, bool& exists);

    // Makes the output for path through a temporary file beside it, which
    // takes the place of what is at path on Commit. Returns 0 or
    // UNZIP_OUTPUT_FILE.
    int CreateReplacing(const std::string& path);

    // LF to CR LF: for a member known as text, or else when its first piece
    // looks like text.
    void TranslateEol(bool knownText);

    int Write(const uint8_t* data, size_t length) override;

    // Stamps the file with the member's DOS time (local time), closes it and
    // puts it in place. Returns 0 or UNZIP_OUTPUT_FILE.
    int Commit(uint16_t dosDate, uint16_t dosTime);

private:
    enum class Eol
    {
        Off,
        Decide,
        On
    };

    int WriteRaw(const uint8_t* data, size_t length);

    HANDLE m_file = INVALID_HANDLE_VALUE;
    std::string m_path;      // where the item belongs
    std::string m_writePath; // where its bytes go until Commit
    Eol m_eol = Eol::Off;
    EolTranslator m_translator;
    std::unique_ptr<uint8_t[]> m_translated;
    size_t m_translatedSize = 0;
};
