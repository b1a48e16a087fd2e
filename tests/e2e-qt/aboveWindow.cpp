// Another program's always-on-top window for the end-to-end tests (an ordinary one with "normal"):
// it takes the keyboard focus into its line edit when it opens, and prints "ready" once it has it.
// Usage: e2e-above-window LEFT TOP WIDTH HEIGHT [normal]
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bool normal = argc == 6 && std::strcmp(argv[5], "normal") == 0;
    if (argc != 5 && !normal) {
        std::fprintf(stderr, "usage: %s LEFT TOP WIDTH HEIGHT [normal]\n", argv[0]);
        return 2;
    }
    QLineEdit edit;
    edit.setWindowTitle("e2e-above-window");
    edit.setWindowFlag(Qt::WindowStaysOnTopHint, !normal);
    edit.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                     std::atoi(argv[4]));
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (edit.hasFocus() && edit.isActiveWindow()) {
            std::printf("ready\n");
            std::fflush(stdout);
            poll.stop();
        }
    });
    poll.start(20);
    return application.exec();
}
