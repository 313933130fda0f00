// dunzip_drive: a console driver of dunzip32.dll for host-side scripts (the
// interop tests and the benchmark); built with the tests, never shipped.
//
//   dunzip_drive count ARCHIVE
//   dunzip_drive test ARCHIVE [--password P] [--item N]...
//   dunzip_drive extract ARCHIVE DIR [--add|--update|--freshen] [--no-folders]
//                [--eol] [--password P] [--item N]...
//   dunzip_drive buffer ARCHIVE ITEM SIZE OUTFILE [--password P]
//
// Like the program, it counts the items with function 1 and then calls once
// per item. It prints "item=<n> result=<code>" for each item and last
// "result=<code> items=<count>": the first failing code, else 11 when an item
// was left up to date, else 0. Exits 0 for 0 and 11, 1 for other codes, 2 for
// bad arguments.
#include "unzip/dunzip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: dunzip_drive count|test|extract|buffer ARCHIVE ...\n");
    return 2;
}

int Finish(int result, unsigned items)
{
    std::printf("result=%d items=%u\n", result, items);
    return result == UNZIP_OK || result == UNZIP_UP_TO_DATE ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    // One write at the end rather than one per item line: under Wine each
    // write to a pipe costs as much as testing a small item.
    static char output[1 << 16];
    std::setvbuf(stdout, output, _IOFBF, sizeof output);
    std::string command = argv[1];
    UnzipCommandBlock block = {};
    block.blockSize = sizeof block;
    block.archivePath = argv[2];
    block.item = -1;
    block.flag1 = 1;
    block.flag2 = 1;
    block.blockVersion = 2;

    std::vector<std::string> positional;
    std::vector<int> items;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--password" && i + 1 < argc) {
            block.passwordGiven = 1;
            block.password = argv[++i];
        } else if (arg == "--item" && i + 1 < argc) {
            items.push_back(std::atoi(argv[++i]));
        } else if (arg == "--add") {
            block.add = 1;
        } else if (arg == "--update") {
            block.update = 1;
        } else if (arg == "--freshen") {
            block.freshen = 1;
        } else if (arg == "--no-folders") {
            block.noFolders = 1;
        } else if (arg == "--eol") {
            block.lfToCrLf = 1;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }

    block.function = UNZIP_FN_COUNT;
    int result = dunzip(&block);
    if (command == "count" || result != UNZIP_OK)
        return Finish(result, block.itemCount);
    unsigned count = block.itemCount;

    if (command == "buffer") {
        if (positional.size() != 3)
            return Usage();
        std::vector<char> memory(std::strtoul(positional[1].c_str(), nullptr, 10));
        block.function = UNZIP_FN_TO_BUFFER;
        block.item = std::atoi(positional[0].c_str());
        block.memoryBuffer = memory.data();
        block.bufferSize = static_cast<uint32_t>(memory.size());
        result = dunzip(&block);
        if (result == UNZIP_OK) {
            FILE* out = std::fopen(positional[2].c_str(), "wb");
            if (!out)
                return Usage();
            std::fwrite(memory.data(), 1, memory.size(), out);
            std::fclose(out);
        }
        return Finish(result, count);
    }
    if (command == "extract") {
        if (positional.size() != 1)
            return Usage();
        block.targetFolder = positional[0].c_str();
        if (!block.add && !block.update && !block.freshen)
            block.add = 1;
    } else if (command == "test") {
        block.testOnly = 1;
    } else {
        return Usage();
    }
    if (items.empty())
        for (unsigned i = 0; i < count; ++i)
            items.push_back(static_cast<int>(i));

    int overall = UNZIP_OK;
    block.function = UNZIP_FN_EXTRACT;
    for (int item : items) {
        block.item = item;
        result = dunzip(&block);
        std::printf("item=%d result=%d\n", item, result);
        if (result != UNZIP_OK && (overall == UNZIP_OK || overall == UNZIP_UP_TO_DATE))
            overall = result;
    }
    block.function = UNZIP_FN_CLOSE;
    dunzip(&block);
    return Finish(overall, count);
}
