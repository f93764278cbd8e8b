// A GoogleTest main with a QApplication, for the ui layer's tests.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Test discovery runs the binary at build time, without the test's environment (and maybe
    // with a DISPLAY that is gone): listing the tests never needs a display.
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || qstrcmp(argv[i], "--gtest_list_tests") == 0;
    if (listing ||
        (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
