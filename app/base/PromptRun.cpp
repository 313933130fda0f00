/*
 * Runs a dialog or its scripted replacement through the prompt seam and returns the end code.
 */
#include "app/base/PromptRun.h"

INT_PTR RunPrompt(const PromptRequest& request, const std::function<INT_PTR()>& real,
                  const std::function<INT_PTR(const PromptAnswer&)>& scripted)
{
    bool ranReal = false;
    INT_PTR realCode = -1;
    PromptAnswer answer = CPromptSeam::Ask(request, [&] {
        ranReal = true;
        realCode = real();
        return PromptAnswer{static_cast<int>(realCode), {}};
    });
    // The real code is returned at full width, not through the answer's int.
    return ranReal ? realCode : scripted(answer);
}
