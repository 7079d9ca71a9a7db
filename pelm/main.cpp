#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PELM"));
    QApplication::setOrganizationName(QStringLiteral("PELM"));
    QWidget window;
    window.setMinimumSize(500, 700);
    window.resize(500, 700);
    window.show();
    return QApplication::exec();
}
