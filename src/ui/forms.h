#pragma once

// The window layer's shared pieces, each in its own header. Include the one a
// file uses; this header only gathers them.
#include "ui/about.h"
#include "ui/endprogram.h"
#include "ui/form.h"
#include "ui/guard.h"
#include "ui/handover.h"
#include "ui/messages.h"
#include "ui/open.h"
#include "ui/textfield.h"
#include "ui/widgets.h"
