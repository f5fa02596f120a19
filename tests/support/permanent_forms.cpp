/*
 * Binds the permanent forms to an object's lifetime; a failed creation throws, leaving no object.
 */
#include "support/work_folder.h"

#include "app/startup.h"

#include <stdexcept>

PermanentForms::PermanentForms() {
    if (!CreatePermanentForms())
        throw std::runtime_error("permanent forms could not be created");
}

PermanentForms::~PermanentForms() {
    DestroyPermanentForms();
}
