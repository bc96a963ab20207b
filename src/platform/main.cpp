// The desktop app's entry point.
#include "platform/run.hpp"

int main(int argc, char** argv) { return pelmora::platform::run(argc, argv); }
