// The colours a link shows on a light background, as the tests expect them: the blue and purple
// that browsers use for an address not yet visited and one visited.
#pragma once

#include "framework/win32.h"

namespace zendral::test {

inline constexpr COLORREF kLinkColour = RGB(0, 0, 238);
inline constexpr COLORREF kVisitedColour = RGB(85, 26, 139);

}  // namespace zendral::test
