#pragma once

#include <QString>
#include <QTimer>

#include <deque>
#include <vector>

namespace fltest {

// What a choice dialog showed.
struct SeenChoice {
    QString caption;
    QString question;
    QString first;  // Button1
    QString second; // Button2
    QString third;  // Button3, empty when it is not shown
    bool modal = false;
};

// Answers the real choice dialogs the program shows while it lives, each with
// the next queued answer once the dialog is up and has the keyboard. A dialog
// with no answer queued is cancelled and fails the test, as does an answer
// that no dialog took.
class ChoiceAnswerer {
public:
    enum class Answer { First, Second, Third, Cancel, CloseFrame, Escape };

    ChoiceAnswerer();
    ~ChoiceAnswerer();

    void Queue(Answer answer) { answers_.push_back(answer); }
    const std::vector<SeenChoice> &Seen() const { return seen_; }

private:
    void Poll();

    QTimer timer_;
    std::deque<Answer> answers_;
    std::vector<SeenChoice> seen_;
    int unexpected_ = 0;
};

} // namespace fltest
