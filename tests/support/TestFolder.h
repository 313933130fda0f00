// A folder of the test's own under the Windows temporary folder, removed with
// everything in it when the object goes. Fixtures are made in it by the test.
#pragma once

#include <string>
#include <vector>

class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder's Windows path, without a trailing backslash.
    const std::string& Path() const { return m_path; }
    // Path() + "\" + name.
    std::string operator/(const std::string& name) const { return m_path + "\\" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    // The names of the files and folders directly in it.
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};
