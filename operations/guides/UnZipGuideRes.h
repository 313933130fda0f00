// Resource ids of the UnZip Guide's dialogs (plain defines: the resource
// script includes them). The step items Back, Next, Cancel, help and the
// picture are GuideStepRes.h's; the browse items BrowseDlgRes.h's.
#pragma once

#define IDD_UNZIP_STEP1     331
#define IDD_UNZIP_STEP2     349
#define IDD_UNZIP_STEP3     350
#define IDD_UNZIP_STEP4     351
#define IDD_UNZIP_PROGRESS  366
#define IDD_SELECT_FILES    376
#define IDD_SELECT_DEST     377

// Step 2: what to extract.
#define IDC_UNZIP_ALL       1015
#define IDC_UNZIP_SELECTED  1016
#define IDC_UNZIP_BY_NAME   1017
#define IDC_UNZIP_MASK      1055
#define IDC_UNZIP_BROWSE    1074

// "Select files to UnZip".
#define IDC_UNZIP_MEMBERS   1068

// Step 3: the destination edit is 1055, its Browse 1074.
#define IDC_UNZIP_DEST      1055

// Step 4.
#define IDC_UNZIP_OPERATION 1027
#define IDC_UNZIP_SUMMARY   1083
#define IDC_UNZIP_TARGET    1042
#define IDC_UNZIP_TREE      410
#define IDC_UNZIP_TREE_TEXT 1090
#define IDC_UNZIP_PASSWORD  1089
#define IDC_UNZIP_MORE      1044

// The virus scan's archive picker, the UnZip Guide's first step on a
// template of its own.
#define IDD_VIRUS_PICK      615
