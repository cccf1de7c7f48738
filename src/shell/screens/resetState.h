#pragma once
// Back to the state of a fresh start, in every area (the program folder is kept). The shell is
// the one place that knows every area's state; tests of the whole program call it.
namespace shell {
void resetAllState();
}  // namespace shell
