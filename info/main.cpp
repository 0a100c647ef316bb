// vedinfo.exe: the information program of Quotello, started by the start window's "?" menu, one
// more instance at each use. It reads no command line and ends when its window closes.
#include "Aspetto.h"
#include "FrmInfo.h"

#include <QApplication>

int main(int, char* argv[])
{
    int argomenti = 1;
    char* soloIlNome[] = {argv[0], nullptr};
    QApplication app(argomenti, soloIlNome);
    QApplication::setApplicationName(QStringLiteral("Quotello"));
    QApplication::setWindowIcon(quotello::IconaProgramma());

    quotello::FrmInfo finestra;
    // Shown normally and given the focus: on X11 the window manager weighs this request against
    // the startup id that Quotello passed on, which names the moment "?" was pressed.
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
    return app.exec();
}
