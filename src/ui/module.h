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

    // Forgets what it keeps of the data folder (tables, selections, the
    // entry being changed, changed flags): another folder is opened.
    virtual void DropFolder() = 0;
    // Back to the state at program start: the folder's state dropped, and
    // whatever else the module keeps.
    virtual void Reset() { DropFolder(); }
};

// Resets the state of every module.
void ResetModuleStates();

// Drops what every module keeps of the data folder.
void DropFolderStates();

} // namespace fl
