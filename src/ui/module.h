#pragma once

namespace fl {

// State that a window's module keeps for every instance of that window (its
// table, its selection, its changed flag). Each module declares one object of
// a class derived from this at namespace scope; the object registers itself,
// so a fresh start (the next test case) can put every module back as at
// program start without a list kept by hand.
class TModuleState {
public:
    TModuleState();
    virtual ~TModuleState();
    TModuleState(const TModuleState &) = delete;
    TModuleState &operator=(const TModuleState &) = delete;

    // Back to the state at program start.
    virtual void Reset() = 0;
};

// Resets the state of every module.
void ResetModuleStates();

} // namespace fl
