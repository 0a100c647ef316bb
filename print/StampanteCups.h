// The real printer: the CUPS default destination. The page is drawn with Qt into a PDF laid out
// for that destination's paper and submitted with libcups, whose answer decides success; the job
// is then followed through the queue without holding up the window.
#pragma once

#include "Stampante.h"

#include <QIODevice>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace quotello {

class StampanteCups final : public Stampante {
public:
    // Touches nothing: the default destination is looked up at the first operation, so a
    // missing printer surfaces there as ErroreStampante.
    StampanteCups() = default;

    std::int16_t FontCount() override;
    std::string Fonts(int indice) override;
    void FontName(const std::string& nome) override;
    void FontSize(int punti) override;
    void CurrentX(int twip) override;
    void CurrentY(int twip) override;
    void Print(const std::string& testo) override;
    void EndDoc() override;
    void KillDoc() noexcept override;
    std::unique_ptr<Lavoro> LavoroConsegnato() override;

private:
    struct Testo {
        QString testo;
        QString faccia;
        int punti;
        int x;
        int y;
    };

    void Apri();
    // The page into a PDF file, every write checked; Pagina draws it on an open device.
    void Disegna(const QString& file) const;
    void Pagina(QIODevice& file) const;

    std::unique_ptr<Lavoro> consegnato_;

    bool aperta_ = false;
    QPageLayout pagina_;
    int risoluzione_ = 0;
    std::vector<std::string> fonts_;
    QString faccia_;
    int punti_ = 12;
    int x_ = 0;
    int y_ = 0;
    // The page is kept until EndDoc: its uniform scale depends on everything printed on it, and
    // a cancelled page must leave nothing behind.
    std::vector<Testo> testi_;
};

// A new CUPS printer. Never throws; failures come from its operations.
std::unique_ptr<Stampante> NuovaStampanteCups();

// Submits a finished PDF to the CUPS default destination and returns the job, to be followed.
// Throws ErroreStampante when there is no default destination, it is stopped or not accepting
// jobs, or the scheduler refuses the job; then nothing is left queued. The file is read during
// the call and may be removed once it returns.
std::unique_ptr<Lavoro> InviaAllaPredefinita(const std::string& filePdf, const std::string& titolo);

} // namespace quotello
