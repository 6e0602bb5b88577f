#include "app/core/app.h"

int main(int argc, char** argv) { return vb::app::run(argc, argv); }
