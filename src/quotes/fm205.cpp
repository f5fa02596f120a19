/*
 * Fixes pick mode at construction, because the base constructor chooses its controls by mode.
 */
#include "quotes/fm205.h"

Tfm0205::Tfm0205(QWidget* owner) : Tfm0206(owner, Mode::Pick) {}
