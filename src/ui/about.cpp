#include "about.h"

namespace fl {
namespace {

void (*aboutBoxOpener)(TForm *) = nullptr;

} // namespace

void OpenAboutBox(TForm *opener)
{
    if (aboutBoxOpener)
        aboutBoxOpener(opener);
}

void SetAboutBoxOpener(void (*open)(TForm *opener)) { aboutBoxOpener = open; }

} // namespace fl
