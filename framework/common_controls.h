#pragma once

namespace zendral {

// Registers the common control classes that the templates and controls use (tab control,
// tooltip). Cheap after the first call; called before any dialog or tooltip is made.
void EnsureCommonControls();

}  // namespace zendral
