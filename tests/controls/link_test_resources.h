// Resource ids of the hyperlink label's test dialog.
#pragma once

#define IDD_LINK_HOST 200
#define IDC_NAMED_LINK 201
#define IDC_BLANK_LINK 202
