// The test steps' templates.
#pragma once

#define IDD_TEST_BROWSE_STEP 9100
#define IDD_TEST_SECOND_STEP 9101
