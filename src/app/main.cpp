/*
 * Constructs the application object before RunProgram, which creates widgets and needs it.
 */
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    KestrovaApplication app(argc, argv);
    return RunProgram();
}
