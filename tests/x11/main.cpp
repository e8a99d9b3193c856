#include <gtest/gtest.h>

#include <QApplication>

// Needs a real X server: tests/e2e/test_stacking_guard.sh runs this under Xvfb.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
