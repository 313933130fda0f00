// The file a rewrite of a non-spanned archive goes to: made in the archive's
// own folder (so that the replace is a rename on one volume), opened for
// reading and writing, and either put in the archive's place when the new
// archive is complete or deleted. Until Commit the archive is not touched.
#pragma once

#include <string>

class CTempArchive
{
public:
    CTempArchive() = default;
    ~CTempArchive();
    CTempArchive(const CTempArchive&) = delete;
    CTempArchive& operator=(const CTempArchive&) = delete;

    // A new empty file beside target; false when none can be made.
    bool Create(const std::string& target);
    int Descriptor() const { return m_descriptor; }
    const std::string& Path() const { return m_path; }
    // Ends the file at length, closes it and replaces the target with it;
    // false (the temporary file deleted, the target as it was) on failure.
    bool Commit(unsigned long long length);
    // Closes and deletes the temporary file.
    void Abandon();

private:
    std::string m_target;
    std::string m_path;
    int m_descriptor = -1;
};
