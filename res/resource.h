// Resource ids shared by the resource script and the program.
#pragma once

// Dialog templates
#define IDD_MAIN 102
#define IDD_VALUES 130
#define IDD_ABOUT 133
#define IDD_HELP 136

// Strings
#define IDS_ABOUT_MENU 101
#define IDS_SOCKETS_FAILED 103
// Notes on a figure taken (pages/note_text.cpp): "%1" to "%4" stand for the texts each names.
#define IDS_NOTE_OTHER_DIGITS 201
#define IDS_NOTE_NO_FIGURE 202
#define IDS_NOTE_BELOW_ZERO 203
#define IDS_NOTE_BELOW_ZERO_WITH 204
#define IDS_NOTE_OUT_OF_BOUNDS 205
#define IDS_NOTE_OUT_OF_BOUNDS_WITH 206
#define IDS_NOTE_TOO_LARGE 207
#define IDS_NOTE_DIGITS_DROPPED 208
#define IDS_NOTE_LEFT_OUT 209
#define IDS_NOTE_FOLLOWER_TOO_LARGE 210
#define IDS_ADVICE_OTHER_DIGITS 211
#define IDS_ADVICE_DECIMAL_COMMA 212
#define IDS_ADVICE_SEPARATORS 213
#define IDS_ADVICE_WHOLE_MONTHS 214

// Icons
#define IDI_MAIN 128

// System-menu command: the system uses the low four bits of a system command and the ids from
// 0xF000 up for its own.
#define IDM_ABOUT 0x0010
#ifndef RC_INVOKED
static_assert((IDM_ABOUT & 0x000F) == 0, "a system-menu command id has its low four bits clear");
static_assert(IDM_ABOUT < 0xF000, "a system-menu command id lies below the system's own");
#endif

// Help topics: the type of the resources that hold their texts, each named by the template id
// of the window it describes. Types up to 255 are the system's.
#define RT_HELP_TEXT 256

// Help window
#define IDC_HELP_TEXT 1040

// Main window
#define IDC_TAB 1006

// Values page: inputs
#define IDC_PRICE 1001
#define IDC_DOWN_PAYMENT 1002
#define IDC_USAGE_TAX 1003
#define IDC_LENGTH 1004
#define IDC_INTEREST_RATE 1005
#define IDC_MONEY_FACTOR 1007
#define IDC_RESIDUAL 1008

// Values page: results
#define IDC_LEASE_PAYMENT 1010
#define IDC_DEPRECIATION_FEE 1011
#define IDC_LEASE_FEE 1012
#define IDC_LEASE_TAX 1013
#define IDC_LEASE_TOTAL 1014
#define IDC_LOAN_PAYMENT 1015
#define IDC_LOAN_TOTAL 1016

// About page
#define IDC_UPDATE_LINK 1038
#define IDC_AUTHOR_LINK 1039
