/*
 * Checks that prompts can be answered by a script instead of a person. ScriptedPrompts hands out
 * queued answers in order and records each request, while CPromptSeam is the entry point for
 * message boxes, for dialogs with a text answer and for exceptions that report themselves.
 * Declaring the script first is what keeps real dialogs from opening during a test.
 */
#include "framework/framework.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
TEST(PromptSeam, ScriptAnswersInOrderAndRecordsWhatWasAsked)
{
    // The constructor's code is the fallback: the queued IDYES answers the first prompt, and IDNO
    // the second once the queue is empty.
    ScriptedPrompts script(IDNO);
    script.Answer(IDYES);
    EXPECT_EQ(CPromptSeam::MessageBox(nullptr, "Replace it?", "Warning", MB_YESNO | MB_ICONWARNING), IDYES);
    EXPECT_EQ(CPromptSeam::MessageBox(nullptr, "Again?", nullptr, MB_YESNO), IDNO);

    std::vector<PromptRequest> seen = script.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, "message");
    EXPECT_EQ(seen[0].caption, "Warning");
    EXPECT_EQ(seen[0].text, "Replace it?");
    EXPECT_EQ(seen[0].style, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    // A null caption is recorded as the default one.
    EXPECT_EQ(seen[1].caption, CPromptSeam::DefaultCaption());
}

TEST(PromptSeam, DialogPromptsGetTextAnswersAndNeverShowTheRealOne)
{
    ScriptedPrompts script;
    script.Answer(IDOK, "secret");
    PromptRequest request;
    request.kind = "password";
    request.templateId = 123;
    bool realShown = false;
    // The callback stands for the real dialog and runs only when nothing else answers; its flag
    // and IDCANCEL would both reveal that it ran.
    PromptAnswer answer = CPromptSeam::Ask(request, [&] {
        realShown = true;
        return PromptAnswer{IDCANCEL, {}};
    });
    EXPECT_FALSE(realShown);
    EXPECT_EQ(answer.code, IDOK);
    EXPECT_EQ(answer.text, "secret");
}

TEST(PromptSeam, AnswersPromptsFromOtherThreads)
{
    ScriptedPrompts script(IDRETRY);
    int code = 0;
    std::thread other([&] { code = CPromptSeam::MessageBox(nullptr, "from a worker", "Error", MB_RETRYCANCEL); });
    // The join must come before code is read, since the worker thread writes it.
    other.join();
    EXPECT_EQ(code, IDRETRY);
    ASSERT_EQ(script.Seen().size(), 1u);
}

TEST(PromptSeam, ExceptionsReportThroughIt)
{
    ScriptedPrompts script(IDOK);
    CFileException error(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\missing.zip");
    EXPECT_EQ(error.ReportError(MB_OK | MB_ICONSTOP, "Error"), IDOK);
    std::vector<PromptRequest> seen = script.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("C:\\missing.zip"), std::string::npos);
    EXPECT_EQ(seen[0].caption, "Error");

    char buffer[10];
    EXPECT_TRUE(error.GetErrorMessage(buffer, sizeof buffer));
    // Ten bytes hold nine characters and the terminator, and a shortened message still counts as
    // success.
    EXPECT_EQ(strlen(buffer), 9u);   // cut to the buffer, terminated
    EXPECT_NE(std::string(error.what()).find("missing.zip"), std::string::npos);
}
}
