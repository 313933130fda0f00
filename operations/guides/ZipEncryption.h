// What the zip naming steps' two encryption buttons do: ask for the
// password (the "Password" prompt), or, on the text button while encryption
// is on, turn it off. Both buttons are repainted afterwards.
#pragma once

class CWnd;

void AskZipPassword(CWnd* owner);
void ToggleZipEncryption(CWnd* owner);
