// The main of every unit test program. A fresh store takes the system's
// language and sound goes to the system's output; the tests are written for
// English and need no sound card, whatever the machine that runs them, so
// both are fixed here before any test starts (a test that is about the
// locale sets its own).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("LANG", "C.UTF-8", 1);
    setenv("LANGUAGE", "en", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
