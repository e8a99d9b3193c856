// The display going away, one connection at a time: each case runs in a fresh process of its own
// (a death test), whose connection to the X server is cut under it while the server lives on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/x11/connection.h"

namespace qm {
namespace {

constexpr const char* kMark = "QM_DISPLAY_LOST_MARK";

// Where the save leaves its mark: chosen by the parent, inherited by the process under test.
std::filesystem::path mark() {
    if (!std::getenv(kMark)) {
        const auto p = std::filesystem::temp_directory_path() /
                       ("qm-display-lost-" + std::to_string(::getpid()));
        setenv(kMark, p.c_str(), 1);
    }
    return std::getenv(kMark);
}

std::unique_ptr<platform::DisplayLossWatch> watch() {
    return platform::on_display_lost([] { std::ofstream(std::getenv(kMark)) << "saved"; });
}

std::string saved() {
    std::ifstream in(mark());
    std::string text;
    in >> text;
    return text;
}

class DisplayLost : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::filesystem::remove(mark());
    }
    void TearDown() override { std::filesystem::remove(mark()); }
};

TEST_F(DisplayLost, QtsConnectionBreakingSavesOnceAndEnds) {
    EXPECT_EXIT(
        {
            auto armed = watch();
            auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            ::shutdown(xcb_get_file_descriptor(x11->connection()), SHUT_RDWR);
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(saved(), "saved");
}

TEST_F(DisplayLost, OurConnectionBreakingSavesOnceAndEnds) {
    EXPECT_EXIT(
        {
            auto armed = watch();
            Display* dpy = platform::x11::Connection::get()->display();
            ::shutdown(ConnectionNumber(dpy), SHUT_RDWR);
            XSync(dpy, False);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(saved(), "saved");
}

// Armed, but the connections are fine: an exit for any other reason saves nothing.
TEST_F(DisplayLost, AnOrdinaryExitSavesNothing) {
    EXPECT_EXIT(
        {
            auto armed = watch();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(mark()));
}

}  // namespace
}  // namespace qm
