// The tests that run the program's windows on a real X display of their own (the xcb platform,
// not offscreen): bare, or with `--window-manager=openbox` under openbox. A display that does not
// start fails the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <string_view>

#include "XDisplay.h"
#include "gui/ProgramStyle.h"

int main(int argc, char* argv[])
{
    bool windowManager = false;
    for (int i = 1; i < argc; ++i)
        windowManager |= std::string_view(argv[i]) == "--window-manager=openbox";
    const ql::gui::XDisplay display("1280x800x24", windowManager);
    if (!display.failure().empty()) {
        std::fprintf(stderr, "No X display for the tests: %s\n", display.failure().c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        QApplication app(argc, argv);
        ql::gui::ProgramStyle::install();
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
