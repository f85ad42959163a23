// Reads a window of another process as an assistive client does, through Microsoft
// Active Accessibility, and presses its buttons.
#pragma once

#include <string>

namespace probe {

// accessible <class> [control id]: the client area's object (of the window, or of its
// control with that id): result=, name=, role=, children=, and per child
// child.<id>.name/.role/.location (left,top,width,height)/.action.
int AccessibleCommand(const std::wstring& windowClass, int controlId);
// press <class> <child id>: the child's default action; result= its HRESULT.
int PressCommand(const std::wstring& windowClass, long childId);

}  // namespace probe
