// An EXECUTE's bytes, parsed as the DDE server parses a command.
//
// Properties: the parse never reads past the input (AddressSanitizer sees
// the copy's end); a refused text leaves index -1 and no argument; an
// accepted one names a table entry that follows its "[", holds its NUL
// within 260 bytes, and its argument is a part of the text; the command
// rebuilt from the index and argument parses back to both.
#include "FuzzCheck.h"

#include "app/DdeCommand.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<char> bytes(data, data + size);
    int index = -2;
    std::string argument = "stale";
    const bool parsed = ParseDdeCommand(std::string_view(bytes.data(), bytes.size()), index, argument);
    if (!parsed) {
        FUZZ_CHECK(index == -1 && argument.empty());
    } else {
        FUZZ_CHECK(index >= 0 && index < ddeCommandCount);
        const void* nul = std::memchr(bytes.data(), 0, size < kDdeTextLimit ? size : kDdeTextLimit);
        FUZZ_CHECK(nul != nullptr);
        const std::string text(bytes.data(), static_cast<const char*>(nul));
        const std::string name = kDdeCommandNames[index];
        FUZZ_CHECK(text.compare(0, 1 + name.size(), "[" + name) == 0);
        FUZZ_CHECK(argument.size() + 1 + name.size() <= text.size());
        FUZZ_CHECK(argument.empty() || text.find(argument) != std::string::npos);

        const std::string rebuilt = "[" + name + "\"" + argument + "\")]" + std::string(1, '\0');
        int again = -1;
        std::string back;
        const bool fits = rebuilt.size() <= kDdeTextLimit;
        FUZZ_CHECK(ParseDdeCommand(rebuilt, again, back) == fits);
        if (fits)
            FUZZ_CHECK(again == index && back == argument);
    }
    const std::string item(bytes.data(), bytes.size());
    const int found = FindDdeItemName(item);
    FUZZ_CHECK(found >= -1 && found < ddeItemCount);
    if (found != -1)
        FUZZ_CHECK(item.size() == std::strlen(kDdeItemNames[found]));
    return 0;
}
