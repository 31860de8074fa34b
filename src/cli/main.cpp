// velmora-headless: the display-free commands alone, for tests and scripts.

#include "headless.h"

int main(int argc, char** argv) { return velmora::RunHeadlessProgram(argc, argv); }
