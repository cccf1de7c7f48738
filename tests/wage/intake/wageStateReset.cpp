// Linked into every test binary of the wage side and of the shell: fixtures::resetState(), and
// the start of every test, reset the wage work state with the rest.
#include "fixtures/stateReset.h"
#include "wage/intake/wageState.h"

namespace {

const bool added = [] {
    fixtures::addStateReset(&wage::resetState);
    return true;
}();

}  // namespace
