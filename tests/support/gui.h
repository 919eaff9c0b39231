#pragma once

#include "support/tempdir.h"

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <vector>

class QWidget;

namespace fltest {

// What a message box showed.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // captions of its buttons, left to right as Qt lays them out
    QString defaultButton; // caption of the button Enter presses
    QRect geometry;      // the box's frame on the screen
    QRect ownerGeometry; // the frame of the window it belongs to (empty if none)
};

// Answers the real modal message boxes that the program shows while it lives:
// each box is recorded and answered with the next queued button, or with its
// escape button when nothing is queued (that is then an unexpected box).
class BoxAnswerer {
public:
    BoxAnswerer();
    ~BoxAnswerer();

    void Queue(QMessageBox::StandardButton answer) { answers_.push_back(answer); }
    const std::vector<SeenBox> &Seen() const { return seen_; }
    int Unexpected() const { return unexpected_; }
    // Answers queued that no box took.
    int Unused() const { return static_cast<int>(answers_.size()); }
    void ClearSeen() { seen_.clear(); unexpected_ = 0; }

private:
    void Poll();

    QTimer timer_;
    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<SeenBox> seen_;
    int unexpected_ = 0;
};

// Runs the event loop until the window is the active one (or a second passes).
bool WaitActive(QWidget *window);
// Processes pending events, including activation changes, for a moment.
void Settle(int ms = 30);

// A clean start of the program in its own data folder: the windows of the run
// are created, and destroyed (with the state of their modules) at the end.
// A message box that the test did not queue an answer for, or an answer that
// no box took, fails the test.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();
    int EndRequests() const { return endRequests_; }

    TempWorkDir dir;
    BoxAnswerer boxes;

private:
    int endRequests_ = 0;
};

} // namespace fltest
