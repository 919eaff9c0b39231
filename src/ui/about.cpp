/*
 * Holds one callback in a function-local static, built on first use; setting an action replaces
 * the one before.
 */
#include "about.h"

#include <utility>

namespace fl {
namespace {

std::function<void(TForm *)> &AboutAction()
{
    static std::function<void(TForm *)> action;
    return action;
}

} // namespace

void SetAboutAction(std::function<void(TForm *)> action) { AboutAction() = std::move(action); }

void ShowAbout(TForm *opener)
{
    if (AboutAction())
        AboutAction()(opener);
}

} // namespace fl
