// Ids of the app tests' own templates (clear of the program's ids).
#pragma once

#define IDD_TEST_PLAIN 9100
#define IDD_TEST_PAGE 9101
#define IDC_TEST_EDIT 9110
