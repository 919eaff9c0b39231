/*
 * Keeps the list of living module states, which enter and leave it themselves, and passes resets
 * and folder changes on to each.
 */
#include "module.h"

#include <algorithm>
#include <vector>

namespace fl {
namespace {

std::vector<TModuleState *> &Registry()
{
    // Built within the first state's constructor, so it outlives static states.
    static std::vector<TModuleState *> states;
    return states;
}

} // namespace

TModuleState::TModuleState() { Registry().push_back(this); }

TModuleState::~TModuleState()
{
    auto &states = Registry();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

void ResetModuleStates()
{
    for (TModuleState *state : Registry())
        state->Reset();
}

void DropFolderStates()
{
    for (TModuleState *state : Registry())
        state->DropFolder();
}

} // namespace fl
