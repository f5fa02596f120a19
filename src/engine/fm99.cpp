#include "engine/fm99.h"

Tfrm99* frm99 = nullptr;
