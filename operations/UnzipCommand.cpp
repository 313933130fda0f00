/*
 * Turns the settings record into the command block for one library call, and result codes into
 * text for the dialog. The block borrows its strings instead of copying them, so the archive path
 * and the settings' password must stay alive and unchanged until the call returns.
 */
#include "operations/UnzipCommand.h"

#include "engine/job/ZipObject.h"

#include <cstring>

void FillUnzipBlock(UnzipCommandBlock& block, const CZipObject& settings, const char* archivePath)
{
    // Fields not set below, such as the callbacks and the target folder, stay null or zero until a
    // run fills them.
    std::memset(&block, 0, sizeof block);
    block.blockSize = sizeof block;
    block.function = UNZIP_FN_EXTRACT;
    block.archivePath = archivePath;
    block.item = -1;
    // At most one of the three overwrite rules is set: operation 1 gives update 1 with freshen and
    // add 0, and a value outside 0 to 2 sets none.
    block.freshen = settings.m_unzipOperation == 2;
    block.update = settings.m_unzipOperation == 1;
    block.add = settings.m_unzipOperation == 0;
    block.flag1 = 1;
    block.noFolders = !settings.m_rebuildTree;
    block.lookInSubfolders = settings.m_subfoldersUnzip ? 1 : 0;
    block.flag2 = 1;
    block.lfToCrLf = settings.m_convertLfToCrLf ? 1 : 0;
    block.passwordGiven = !settings.m_password.IsEmpty();
    block.password = block.passwordGiven ? static_cast<const char*>(settings.m_password) : nullptr;
    block.blockVersion = 2;
}

namespace {

struct ResultText
{
    int code;
    const char* text;
};

// Codes not listed have no text.
const ResultText kResultTexts[] = {
    {1, "No files found to UnZip"},
    {2, "Unexpected end of zip file"},
    {3, "Zip file structure invalid"},
    {4, "Out of memory"},
    {5, "Out of memory"},
    {9, "File not found"},
    {11, "All files are up to date."},
    {12, "The same disk volume can not be used as both the source and destination"},
    {25, "Index out of bounds"},
    {28, "Error creating output file"},
    {29, "Error opening archive"},
    {32, "Error could not create target folder"},
    {39, "Bad CRC"},
    {40, "Application cancelled operation"},
    {41, "File skipped, encrypted"},
    {42, "File skipped, unknown compression method"},
    {44, "Bad or missing decrypt code"},
    {45, "Busy, can't enter now"},
    {46, "Can't extract a Volume ID item"},
    {47, "Command syntax error"},
    {48, "Operation cancelled"},
    {49, "Operation skipped"},
    {50, "Disk full"},
};

} // namespace

// Never returns null, so the result can go straight to a dialog line; the texts are literals and
// must not be freed.
const char* DunzipResultText(int code)
{
    for (const ResultText& r : kResultTexts)
        if (r.code == code)
            return r.text;
    return "";
}
