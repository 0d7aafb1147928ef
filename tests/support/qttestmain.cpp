// Test main for widget tests: a QApplication on the offscreen platform, on
// a screen where every window opens at its place.
#include "tests/support/widgettests.h"

int main(int argc, char** argv) { return tessaro::testing::runwidgettests(argc, argv, {tessaro::testing::deskscreen()}); }
