#pragma once

namespace fl {

class TForm;

// Edit Golfers and Edit Courses of the main window: a fresh maintenance window,
// or, while one is still open, that one brought to the front (its table is
// module state, so only one may work on it at a time).
void OpenGolferMaintenance(TForm *opener);
void OpenCourseMaintenance(TForm *opener);

} // namespace fl
