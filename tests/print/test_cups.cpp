// The real print path: both commands print through the CUPS printer to the default queue
// of a private CUPS scheduler, and the PDF that reaches the queue is read back with poppler:
// one page, every word where the layout puts it, a Courier-compatible face embedded. Queues that
// refuse, a stopped queue, no default printer and a scheduler that is gone give the message and
// leave the program able to print again. A page that cannot be written (a read-only or a full
// temporary folder) gives the message, and nothing is sent nor left behind.
#include "CupsPrivato.h"
#include "Generazione.h"
#include "PostoSullaPagina.h"
#include "StampaScheda.h"
#include "StampanteCups.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quotello {
namespace {

constexpr double Tolleranza = 1.0; // points

struct Riga {
    QString testo;
    int x, y, punti;
};

struct Parola {
    QString testo;
    double x, y, xMax, yMax;
    bool usata = false;
};

struct Pagina {
    int pagine = 0;
    std::vector<Parola> parole;
};

QString Testo(QString html)
{
    return html.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

Pagina LeggiPdf(const QString& pdf)
{
    Pagina pagina;
    const QString html = CupsPrivato::TestoPdf(pdf, {QStringLiteral("-bbox")});
    pagina.pagine = html.count(QLatin1String("<page "));
    static const QRegularExpression parola(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    for (auto it = parola.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        pagina.parole.push_back({Testo(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                 m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pagina;
}

std::vector<Riga> RigheAttese(const Modulo2& m, int puntiRighe)
{
    std::vector<Riga> righe{{QStringLiteral("Cognome e nome ..................."), 1000, 1000, 16},
                            {QString::fromStdString(m.DescrTipo), 1000, 1500, 12}};
    for (int e = 1; e <= m.NumEsercizi; ++e)
        for (int o = 1; o <= m.NumOperazioni; ++o) {
            const test::Posto posto = test::PostoOperazione(e, o);
            righe.push_back({QString::fromStdString(m.SchedaStampa[e][o]), posto.x, posto.y, puntiRighe});
        }
    righe.push_back({QString::fromStdString(m.Argomento), 1000, 15100, 8});
    righe.push_back(
        {QStringLiteral("Livello di difficoltà: ") + QString::fromStdString(m.DescrLivello), 1000, 15300, 8});
    righe.push_back({QStringLiteral("Scheda per alunni stampata con Quotello"), 1000, 15500, 8});
    return righe;
}

// A printer on US Letter with half-inch margins that takes PDF as it is.
constexpr const char* PpdLettera = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LETTERA.PPD"
*Manufacturer: "Quotello"
*Product: "(Prova)"
*ModelName: "Prova Lettera"
*ShortNickName: "Prova Lettera"
*NickName: "Prova Lettera"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "36 36 576 756"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
)ppd";

// A sheet as the worksheet window leaves it after a display of `scheda`.
Modulo2 SchedaMostrata(bool docenti)
{
    Modulo2 m;
    ScegliLivello(m, *TrovaLivello(2));
    ApplicaTipo(m, TipiEsercizio[1]);
    m.NumEsercizi = 12;
    m.NumOperazioni = 10;
    GeneratoreCasuale fonte;
    GeneraScheda(m, fonte);
    m.SchedaStampa = docenti ? m.SchedaDocenti : m.SchedaAlunni;
    return m;
}

} // namespace

class StampaReale : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsPrivato> cups_;
    std::vector<std::string> avvisi_;
    int lavori_ = 0;

    Avviso Raccogli()
    {
        return [this](const std::string& s) { avvisi_.push_back(s); };
    }

    // The next job that reaches the queue is m's page: one page, every word of every line at its
    // place, nothing else, all inside the printable area, in an embedded Courier-like face. A page
    // that had to shrink for a smaller printable area is checked at the one scale it shows.
    void VerificaLavoro(const Modulo2& m, int puntiRighe, bool ridotta = false)
    {
        const QString pdf = cups_->AttendiLavoro(++lavori_);
        QVERIFY2(!pdf.isEmpty(), "the job did not reach the queue");
        // The destination's own paper and margins, as its driver states them.
        const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
        QPrinter stampante(predefinita);
        if (predefinita.defaultPageSize().isValid())
            stampante.setPageSize(predefinita.defaultPageSize());
        const QRectF area = stampante.pageLayout().paintRect(QPageLayout::Point);
        const QPointF origine = area.topLeft();

        Pagina pagina = LeggiPdf(pdf);
        QCOMPARE(pagina.pagine, 1);
        double scala = 1.0;
        if (ridotta) {
            const auto nota = std::find_if(pagina.parole.begin(), pagina.parole.end(), [](const Parola& p) {
                return p.testo == QLatin1String("Scheda");
            });
            QVERIFY(nota != pagina.parole.end());
            scala = (nota->y - origine.y()) / (15500 / 20.0);
            QVERIFY2(scala > 0.8 && scala < 0.99, qPrintable(QString::number(scala)));
        }
        for (const Parola& p : pagina.parole)
            QVERIFY2(area.adjusted(-Tolleranza, -Tolleranza, Tolleranza, Tolleranza)
                         .contains(QRectF(QPointF(p.x, p.y), QPointF(p.xMax, p.yMax))),
                     qPrintable(QStringLiteral("\"%1\" outside the printable area").arg(p.testo)));
        for (const Riga& riga : RigheAttese(m, puntiRighe)) {
            // Fixed pitch: the word starting at character i stands i advances of 0.6 em right.
            static const QRegularExpression parola(QStringLiteral("\\S+"));
            for (auto it = parola.globalMatch(riga.testo); it.hasNext();) {
                const auto w = it.next();
                const double x = origine.x() + scala * (riga.x / 20.0 + w.capturedStart() * 0.6 * riga.punti);
                const double y = origine.y() + scala * riga.y / 20.0;
                auto trovata = std::find_if(pagina.parole.begin(), pagina.parole.end(), [&](const Parola& p) {
                    return !p.usata && p.testo == w.captured() && std::abs(p.x - x) <= Tolleranza &&
                           std::abs(p.y - y) <= Tolleranza;
                });
                QVERIFY2(trovata != pagina.parole.end(),
                         qPrintable(QStringLiteral("\"%1\" of \"%2\" not at (%3, %4)")
                                        .arg(w.captured(), riga.testo)
                                        .arg(x)
                                        .arg(y)));
                trovata->usata = true;
            }
        }
        for (const Parola& p : pagina.parole)
            QVERIFY2(
                p.usata,
                qPrintable(QStringLiteral("unexpected \"%1\" at (%2, %3)").arg(p.testo).arg(p.x).arg(p.y)));

        const QStringList fonts = CupsPrivato::Uscita(QStringLiteral("pdffonts"), {pdf})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        QCOMPARE(fonts.size(), 1);
        QVERIFY2(fonts[0].contains(QLatin1String("LiberationMono")) ||
                     fonts[0].contains(QLatin1String("NimbusMonoPS")),
                 qPrintable(fonts[0]));
        // Columns: name, type, encoding, then emb sub uni, object and generation numbers.
        static const QRegularExpression incorporato(
            QStringLiteral(R"re(\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)re"));
        QCOMPARE(incorporato.match(fonts[0]).captured(1), QStringLiteral("yes"));
    }

private slots:
    void initTestCase()
    {
        cups_ = std::make_unique<CupsPrivato>();
        QVERIFY2(cups_->Pronto(), qPrintable(cups_->Errore()));
    }

    void cleanupTestCase() { cups_.reset(); }

    void init() { avvisi_.clear(); }

    // Whatever a case did to the scheduler, the next one starts with the default queue.
    void cleanup()
    {
        QVERIFY2(cups_->Ripristina(), qPrintable(cups_->Errore()));
        lavori_ = static_cast<int>(cups_->Lavori().size());
    }

    void PaginaSullaCoda_data()
    {
        QTest::addColumn<bool>("docenti");
        QTest::addColumn<bool>("comandoDocenti");
        QTest::addColumn<int>("puntiRighe");
        QTest::newRow("alunni") << false << false << 12;
        QTest::newRow("docenti") << true << true << 10;
        QTest::newRow("schedaDocentiColComandoAlunni") << true << false << 12;
    }

    void PaginaSullaCoda()
    {
        QFETCH(bool, docenti);
        QFETCH(bool, comandoDocenti);
        QFETCH(int, puntiRighe);
        Modulo2 m = SchedaMostrata(docenti);
        if (comandoDocenti)
            StampaDocenti(m, FabbricaStampante(NuovaStampanteCups), Raccogli());
        else
            StampaAlunni(m, FabbricaStampante(NuovaStampanteCups), Raccogli());
        QVERIFY2(avvisi_.empty(), avvisi_.empty() ? "" : avvisi_[0].c_str());
        VerificaLavoro(m, puntiRighe);
    }

    // US Letter with half-inch margins holds neither the fourth column's long lines nor the
    // footer: the whole page shrinks alike and stays one page.
    void PaginaRidottaSuCartaPiuPiccola()
    {
        const QString ppd = cups_->Cartella() + QStringLiteral("/lettera.ppd");
        QFile f(ppd);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(PpdLettera) > 0);
        f.close();
        QVERIFY(cups_->AggiungiCoda(QStringLiteral("Lettera"), ppd));
        QVERIFY(cups_->RendiPredefinita(QStringLiteral("Lettera")));
        QCOMPARE(QPrinterInfo::defaultPrinter().defaultPageSize().id(), QPageSize::Letter);

        Modulo2 m = SchedaMostrata(true);
        StampaAlunni(m, FabbricaStampante(NuovaStampanteCups), Raccogli());
        QVERIFY(avvisi_.empty());
        VerificaLavoro(m, 12, true);

        QVERIFY(cups_->RendiPredefinita(CupsPrivato::Coda()));
        QVERIFY(cups_->Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Lettera")}));
    }

    // The temporary folder refuses the page: read-only (for root, whom permissions do not stop,
    // a read-only mount seen by this thread alone), or full (the file may grow no further).
    void PaginaNonScritta_data()
    {
        QTest::addColumn<bool>("piena");
        QTest::newRow("cartellaDiSolaLettura") << false;
        QTest::newRow("cartellaPiena") << true;
    }

    void PaginaNonScritta()
    {
        QFETCH(bool, piena);
        QTemporaryDir temporanea;
        QVERIFY(temporanea.isValid());
        const QByteArray tmpdir = qgetenv("TMPDIR");
        int spazioOriginale = -1;
        rlimit limite{};
        if (piena) {
            QVERIFY(getrlimit(RLIMIT_FSIZE, &limite) == 0);
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit piccolo{4096, limite.rlim_max};
            QVERIFY(setrlimit(RLIMIT_FSIZE, &piccolo) == 0);
        } else if (geteuid() != 0) {
            QVERIFY(QFile::setPermissions(temporanea.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            spazioOriginale = open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
            if (spazioOriginale < 0 || unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                QSKIP("no mount namespace of its own for a read-only folder");
            QVERIFY(mount("quotello", temporanea.path().toLocal8Bit().constData(), "tmpfs", MS_RDONLY,
                          nullptr) == 0);
        }
        qputenv("TMPDIR", temporanea.path().toLocal8Bit());
        const auto lavori = cups_->Lavori().size();
        Modulo2 m = SchedaMostrata(true);
        StampaDocenti(m, FabbricaStampante(NuovaStampanteCups), Raccogli());
        const QStringList resti = QDir(temporanea.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        qputenv("TMPDIR", tmpdir);
        if (piena) {
            setrlimit(RLIMIT_FSIZE, &limite);
            std::signal(SIGXFSZ, SIG_DFL);
        } else if (spazioOriginale >= 0) {
            umount(temporanea.path().toLocal8Bit().constData());
            QVERIFY(setns(spazioOriginale, CLONE_NEWNS) == 0);
            close(spazioOriginale);
        } else {
            QFile::setPermissions(temporanea.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(avvisi_, std::vector<std::string>{"Problema di stampa nella stampante utilizzata."});
        QCOMPARE(resti, QStringList());
        QCOMPARE(cups_->Lavori().size(), lavori);
        QCOMPARE(cups_->InAttesa(), QString());
    }

    void StampanteCheNonStampa_data()
    {
        QTest::addColumn<Guasto>("guasto");
        QTest::newRow("codaCheRifiuta") << Guasto::CodaCheRifiuta;
        QTest::newRow("codaFerma") << Guasto::CodaFerma;
        QTest::newRow("nessunaPredefinita") << Guasto::NessunaPredefinita;
        QTest::newRow("schedulerSpento") << Guasto::SchedulerSpento;
    }

    void StampanteCheNonStampa()
    {
        QFETCH(Guasto, guasto);
        QVERIFY(cups_->Rompi(guasto));

        Modulo2 m = SchedaMostrata(false);
        const Modulo2 prima = m;
        StampaDocenti(m, FabbricaStampante(NuovaStampanteCups), Raccogli());
        QCOMPARE(avvisi_, std::vector<std::string>{"Problema di stampa nella stampante utilizzata."});
        QCOMPARE(m.SchedaStampa, prima.SchedaStampa);

        QVERIFY2(cups_->Ripara(guasto), qPrintable(cups_->Errore()));
        // Nothing of the refused print was left queued to come out now.
        QCOMPARE(cups_->InAttesa(), QString());

        avvisi_.clear();
        StampaAlunni(m, FabbricaStampante(NuovaStampanteCups), Raccogli());
        QVERIFY(avvisi_.empty());
        VerificaLavoro(m, 12);
        QCOMPARE(cups_->Lavori().size(), lavori_);
    }
};

} // namespace quotello

QTEST_MAIN(quotello::StampaReale)
#include "test_cups.moc"
