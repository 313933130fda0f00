#include "app/FirstSwitch.h"

#include <cctype>

FirstSwitch ScanFirstSwitch(const std::string& line, size_t limit)
{
    FirstSwitch result;
    size_t slash = line.find('/');
    if (slash == std::string::npos || slash + 1 >= line.size())
        return result;
    result.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(line[slash + 1])));
    if (result.letter != 'c' && result.letter != 'e' && result.letter != 'v')
        return result;
    size_t start = slash + 2;
    if (start < line.size() && line[start] == ' ')
        start = line.find_first_not_of(' ', start);
    if (start != std::string::npos && start < line.size())
        result.path = line.substr(start, limit > 0 ? limit - 1 : 0);
    return result;
}
