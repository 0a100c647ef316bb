// The least a Qt Widgets program can do to show what Quotello shows at start: a maximised
// borderless window and, in front of it, a window of the start window's size and title.
// The start-up and memory figures of Quotello are measured against this program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget sfondo(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    sfondo.showMaximized();
    QWidget inizio;
    inizio.setWindowTitle(QStringLiteral("     STAMPA SCHEDE"));
    inizio.resize(792, 554);
    inizio.show();
    return app.exec();
}
