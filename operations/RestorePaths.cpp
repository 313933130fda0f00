#include "operations/RestorePaths.h"

std::string CopyOfName(const std::string& path, const std::function<bool(const std::string&)>& exists)
{
    size_t cut = path.find_last_of('\\');
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
    size_t dot = file.find_last_of('.');
    std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    for (int n = 1;; ++n) {
        std::string name = folder + "\\Copy (" + std::to_string(n) + ") of " + stem + extension;
        if (!exists(name))
            return name;
    }
}

bool HasParentStep(const std::string& path)
{
    std::string padded = "\\" + path + "\\";
    for (char& c : padded)
        if (c == '/')
            c = '\\';
    return padded.find("\\..\\") != std::string::npos;
}
