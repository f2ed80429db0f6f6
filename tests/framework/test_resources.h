// Templates of the framework's tests.
#pragma once

#define IDD_TEST_POPUP 200
#define IDD_TEST_BAD_INIT 210
#define IDD_TEST_CHILD 220
#define IDD_TEST_OWNED 240

#define IDC_TEST_EDIT 201
#define IDC_TEST_COMBO 202
#define IDC_TEST_NOTIFY_STATIC 203
#define IDC_TEST_PLAIN_STATIC 204
#define IDC_TEST_CHILD_EDIT 221
#define IDC_TEST_CHILD_STATIC 222
#define IDC_TEST_OWNED_EDIT 241
#define IDC_TEST_MISSING 299

// Data of a type of the tests' own, read back by LoadResourceData.
#define RT_TEST_DATA 300
#define IDR_TEST_DATA 230
