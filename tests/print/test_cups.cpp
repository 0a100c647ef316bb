// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The real print path: both commands print through the CUPS printer to the default queue
// of a private CUPS scheduler, and the PDF that reaches the queue is read back with poppler:
// one page, every word where the layout puts it, a Courier-compatible face embedded, on the
// destination's own paper. Queues that refuse, a stopped queue, no default printer and a
// scheduler that is gone give the message and leave the program able to print again; so does a
// scheduler stuck at the click, within the hand-over's bound, with nothing of the print left
// queued. The page never touches the temporary folder.
#include "CodaCups.h"
#include "CupsPrivato.h"
#include "Generazione.h"
#include "LavoriInCorso.h"
#include "PaginaPdf.h"
#include "PoolDiAttesa.h"
#include "PostoSullaPagina.h"
#include "StampaScheda.h"
#include "StampanteCups.h"
#include "TestiStampa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>

#include <csignal>
#include <sys/resource.h>

namespace quotello {
namespace {

constexpr double Tolleranza = 1.0; // points
const QString Problema = QString::fromUtf8(MessaggioProblemaStampa.data());

struct RigaAttesa {
    QString testo;
    int x, y, punti;
};

struct Parola {
    QString testo;
    double x, y, xMax, yMax;
    bool usata = false;
};

struct PaginaLetta {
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

PaginaLetta LeggiPdf(const QString& pdf)
{
    PaginaLetta pagina;
    const QString html = CupsPrivato::TestoPdf(pdf, {QStringLiteral("-bbox")});
    pagina.pagine = static_cast<int>(html.count(QLatin1String("<page ")));
    static const QRegularExpression parola(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    for (auto it = parola.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        pagina.parole.push_back({Testo(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                 m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return pagina;
}

// The worksheet opened at level 2 for the sign templates.
const Scelta SceltaDiProva{Livelli[1], TipiEsercizio[1]};

std::vector<RigaAttesa> RigheAttese(const Scheda& m, int puntiRighe)
{
    std::vector<RigaAttesa> righe{{QStringLiteral("Cognome e nome ..................."), 1000, 1000, 16},
                                  {QStringLiteral(" Calcola il segno"), 1000, 1500, 12}};
    for (int e = 1; e <= MaxEsercizi; ++e)
        for (int o = 1; o <= MaxOperazioni; ++o) {
            const test::Posto posto = test::PostoOperazione(e, o);
            const std::string_view testo = m(e, o).Testo();
            righe.push_back({QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size())), posto.x,
                             posto.y, puntiRighe});
        }
    righe.push_back({QStringLiteral("Divisioni: saper operare e stabilire relazioni"), 1000, 15100, 8});
    righe.push_back({QStringLiteral("Livello di difficoltà: Numeri da 30 a 60"), 1000, 15300, 8});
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

// The print buffer as the worksheet window leaves it after a display of the pupils' or the
// teachers' sheet, 12 by 10.
Scheda SchedaMostrata(bool docenti)
{
    GeneratoreCasuale fonte;
    const Schede schede = GeneraScheda(SceltaDiProva, {}, fonte);
    return docenti ? schede.docenti : schede.alunni;
}

// The printable areas in points: A4 without margins where the queue states no paper (a raw
// queue), US Letter with half-inch margins from the PPD below.
const QRectF AreaA4(0, 0, 595.276, 841.89);
const QRectF AreaLettera(36, 36, 540, 720);

// One print command with the real printer, its job followed as the worksheet window follows it:
// the messages it gave, the late one included.
class StampaSeguita {
public:
    StampaSeguita(const Scheda& m, bool comandoDocenti, LimitiCups limiti = {})
    {
        const FabbricaStampante fabbrica = [limiti] { return NuovaStampanteCups(limiti); };
        const Avviso avviso = [this](const std::string& s) { messaggi_ << QString::fromStdString(s); };
        const Consegna consegna = [this](std::unique_ptr<Lavoro> lavoro) {
            lavori_.Segui(std::move(lavoro), [this] { messaggi_ << Problema; });
        };
        Stampa(Pagina::Di(comandoDocenti ? TipoStampa::Docenti : TipoStampa::Alunni, SceltaDiProva, {}, m),
               fabbrica, avviso, consegna);
    }

    // Waits for the job's end; false when it has not ended within `ms`.
    bool Attendi(int ms = 60000) { return lavori_.Quanti() == 0 || fine_.wait(ms); }
    const QStringList& Messaggi() const { return messaggi_; }

private:
    LavoriInCorso lavori_;
    QSignalSpy fine_{&lavori_, &LavoriInCorso::LavoroFinito};
    QStringList messaggi_;
};

QStringList Stampata(const Scheda& m, bool comandoDocenti, LimitiCups limiti = {})
{
    StampaSeguita stampa(m, comandoDocenti, limiti);
    if (!stampa.Attendi())
        return {QStringLiteral("the job did not end")};
    return stampa.Messaggi();
}

} // namespace

class StampaReale : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsPrivato> cups_;
    int lavori_ = 0;

    // The next job that reaches the queue is m's page: one page, every word of every line at its
    // place, nothing else, all inside the printable area, in an embedded Courier-like face. A page
    // that had to shrink for a smaller printable area is checked at the one scale it shows.
    void VerificaLavoro(const Scheda& m, int puntiRighe, const QRectF& area = AreaA4, bool ridotta = false)
    {
        const QString pdf = cups_->AttendiLavoro(++lavori_);
        QVERIFY2(!pdf.isEmpty(), "the job did not reach the queue");
        const QPointF origine = area.topLeft();

        PaginaLetta pagina = LeggiPdf(pdf);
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
        for (const RigaAttesa& riga : RigheAttese(m, puntiRighe)) {
            // Fixed pitch: the word starting at character i stands i advances of 0.6 em right.
            static const QRegularExpression parola(QStringLiteral("\\S+"));
            for (auto it = parola.globalMatch(riga.testo); it.hasNext();) {
                const auto w = it.next();
                const double x =
                    origine.x() +
                    scala * (riga.x / 20.0 + static_cast<double>(w.capturedStart()) * 0.6 * riga.punti);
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
        const Scheda m = SchedaMostrata(docenti);
        QCOMPARE(Stampata(m, comandoDocenti), QStringList());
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

        const Scheda m = SchedaMostrata(true);
        QCOMPARE(Stampata(m, false), QStringList());
        VerificaLavoro(m, 12, AreaLettera, true);
    }

    // The page goes from memory to the scheduler: a temporary folder that cannot be made, or in
    // which no file may grow, plays no part.
    void CartellaTemporaneaInutilizzabile_data()
    {
        QTest::addColumn<bool>("piena");
        QTest::newRow("cartellaImpossibile") << false;
        QTest::newRow("cartellaPiena") << true;
    }

    void CartellaTemporaneaInutilizzabile()
    {
        QFETCH(bool, piena);
        const QByteArray tmpdir = qgetenv("TMPDIR");
        rlimit limite{};
        if (piena) {
            QVERIFY(getrlimit(RLIMIT_FSIZE, &limite) == 0);
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit piccolo{4096, limite.rlim_max};
            QVERIFY(setrlimit(RLIMIT_FSIZE, &piccolo) == 0);
        } else {
            // Not even root can make a folder in there.
            qputenv("TMPDIR", "/proc/quotello/non-esiste");
        }
        const Scheda m = SchedaMostrata(true);
        const QStringList messaggi = Stampata(m, true);
        qputenv("TMPDIR", tmpdir);
        if (piena) {
            setrlimit(RLIMIT_FSIZE, &limite);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        QCOMPARE(messaggi, QStringList());
        VerificaLavoro(m, 10);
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
        const int creati = cups_->Richieste(QStringLiteral("Create-Job"));
        QVERIFY(cups_->Rompi(guasto));

        const Scheda m = SchedaMostrata(false);
        QCOMPARE(Stampata(m, true), QStringList{Problema});
        // Refused before any job was made: the scheduler was asked to create none.
        QCOMPARE(cups_->Richieste(QStringLiteral("Create-Job")), creati);

        QVERIFY2(cups_->Ripara(guasto), qPrintable(cups_->Errore()));
        // Nothing of the refused print was left queued to come out now.
        QCOMPARE(cups_->InAttesa(), QString());

        QCOMPARE(Stampata(m, false), QStringList());
        VerificaLavoro(m, 12);
        QCOMPARE(cups_->Lavori().size(), lavori_);
    }

    // A printer that is off, whose backend says so in Italian, printed to directly, through a
    // class, or behind another user's job that the printer never gets to: found from the reason
    // the backend sets while it connects (a keyword, whatever the language of its words), of the
    // printer or of the class's member at work, the message, and our job cancelled, never
    // printed when the printer is back.
    void StampanteSpentaInItaliano_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<bool>("dietroUnAltro");
        QTest::newRow("stampante") << false << false;
        QTest::newRow("classe") << true << false;
        QTest::newRow("dietro il lavoro di un collega") << false << true;
    }

    void StampanteSpentaInItaliano()
    {
        QFETCH(bool, classe);
        QFETCH(bool, dietroUnAltro);
        const QString stampante = QStringLiteral("Spenta"), gruppo = QStringLiteral("Aula");
        QVERIFY(cups_->AggiungiCodaSpenta(stampante, classe ? gruppo : QString()));
        QVERIFY(cups_->RendiPredefinita(classe ? gruppo : stampante));
        const QString altro = cups_->Cartella() + QStringLiteral("/collega.txt");
        if (dietroUnAltro) {
            QFile f(altro);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Verifica di un collega\n") > 0);
            f.close();
            QVERIFY(cups_->Esegui(QStringLiteral("lp"),
                                  {QStringLiteral("-U"), QStringLiteral("collega"), altro}));
            // Its owner's name is the colleague's and the scheduler's admins' to read (root's, not
            // another user's): whoever runs the test sees one job waiting.
            QTRY_COMPARE_WITH_TIMEOUT(cups_->NumeriInAttesa().size(), 1, 10000);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("cancelled: its printer did not answer$")));
        LimitiCups limiti;
        limiti.dispositivo = std::chrono::milliseconds(3000);
        StampaSeguita stampa(SchedaMostrata(true), true, limiti);
        QVERIFY(stampa.Attendi(30000));
        QCOMPARE(stampa.Messaggi(), QStringList{Problema});
        QTRY_COMPARE_WITH_TIMEOUT(LavoriDaAnnullare(), std::size_t{0}, 15000);
        // Ours is cancelled; the colleague's job is theirs, left where it is.
        QTRY_COMPARE_WITH_TIMEOUT(cups_->NumeriInAttesa().size(), dietroUnAltro ? 1 : 0, 15000);
        QCOMPARE(cups_->Lavori().size(), lavori_);
    }

    // Drawing the page is the program's own time, not the scheduler's: a drawer slower than the
    // bound of 5 s still hands its page over, once.
    void DisegnoLento()
    {
        const auto inizio = std::chrono::steady_clock::now();
        Interruttore basta;
        const Consegnato esito = ConsegnaAllaPredefinita(
            SchedulerAttuale(), "Scheda lenta", "urn:uuid:6c656e74-6f00-4000-8000-000000000001",
            [](const Carta& carta) -> std::optional<std::string> {
                QThread::msleep(6000);
                return PaginaPdf(
                    {{QStringLiteral("Scheda lenta"), QStringLiteral("Courier New"), 12, 1000, 1000}}, carta,
                    QStringLiteral("Scheda lenta"));
            },
            std::chrono::milliseconds(5000), &basta);
        QVERIFY2(esito.riuscito, esito.motivo.c_str());
        QVERIFY(std::chrono::steady_clock::now() - inizio >= std::chrono::milliseconds(6000));
        QVERIFY(!cups_->AttendiLavoro(++lavori_).isEmpty());
        QCOMPARE(cups_->InAttesa(), QString());
    }

    // The program ends while a hand-over waits on a stuck scheduler: the wait ends with it, not
    // at the bound of 5 s, and nothing of the print is left to come out.
    void FineDuranteLaConsegna()
    {
        QVERIFY(cups_->Congela());
        const int creati = cups_->Richieste(QStringLiteral("Create-Job"));
        {
            StampaSeguita stampa(SchedaMostrata(true), true);
            // Long enough for the hand-over to have sent its first request and wait for the answer.
            QTest::qWait(300);
            QVERIFY(PoolDiAttesa().activeThreadCount() > 0);
        }
        QElapsedTimer tempo;
        tempo.start();
        QTRY_COMPARE_WITH_TIMEOUT(PoolDiAttesa().activeThreadCount(), 0, 1000);
        QVERIFY2(tempo.elapsed() < 1000, qPrintable(QString::number(tempo.elapsed())));
        QVERIFY(cups_->Scongela());
        QCOMPARE(cups_->Richieste(QStringLiteral("Create-Job")), creati);
        QCOMPARE(cups_->InAttesa(), QString());
    }

    // A scheduler stuck when the page is handed over: the message once the hand-over's bound has
    // passed, the session's log saying so, and nothing of the print in the queue once the
    // scheduler goes on.
    void SchedulerBloccatoAllaConsegna()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^print not handed over .*: nessuna risposta entro il limite$")));
        QVERIFY(cups_->Congela());
        const Scheda m = SchedaMostrata(true);
        QElapsedTimer tempo;
        tempo.start();
        StampaSeguita stampa(m, true);
        QVERIFY(stampa.Attendi(5000 + 5000));
        const qint64 ms = tempo.elapsed();
        QCOMPARE(stampa.Messaggi(), QStringList{Problema});
        // Within the bound of 5 s of silence (earlier, where the stuck scheduler does not even
        // take the connection).
        QVERIFY2(ms < 5000 + 2000, qPrintable(QString::number(ms)));
        QVERIFY(cups_->Scongela());
        QCOMPARE(cups_->InAttesa(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(LavoriDaAnnullare(), std::size_t{0}, 15000);
        QCOMPARE(cups_->InAttesa(), QString());
        QCOMPARE(cups_->Lavori().size(), lavori_);
        // The scheduler back, the next print goes through.
        QCOMPARE(Stampata(m, false), QStringList());
        VerificaLavoro(m, 12);
    }
};

} // namespace quotello

QTEST_MAIN(quotello::StampaReale)
#include "test_cups.moc"
