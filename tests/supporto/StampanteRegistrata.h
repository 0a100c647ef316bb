// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A printer that records every call in order, offers a chosen font list and can be told to
// fail at its n-th call; for tests of the page and of the windows that print.
#pragma once

#include "StampaScheda.h"
#include "Stampante.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quotello {

struct Chiamata {
    enum Tipo { FontCount, Fonts, FontName, FontSize, CurrentX, CurrentY, Print, EndDoc, KillDoc };
    Chiamata(Tipo t, int n = 0, std::string s = {}) : tipo(t), numero(n), testo(std::move(s))
    {
    }

    Tipo tipo;
    int numero;        // index, size or twips
    std::string testo; // face or printed text

    friend bool operator==(const Chiamata&, const Chiamata&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Chiamata& c)
    {
        static constexpr const char* Nomi[] = {"FontCount", "Fonts", "FontName", "FontSize", "CurrentX",
                                               "CurrentY",  "Print", "EndDoc",   "KillDoc"};
        return os << Nomi[c.tipo] << '(' << c.numero << (c.testo.empty() ? "" : ", \"" + c.testo + "\"")
                  << ')';
    }
};

class StampanteRegistrata final : public Stampante {
public:
    explicit StampanteRegistrata(std::vector<std::string> facce = {"Arial", "Courier New"})
        : fonts(std::move(facce))
    {
    }

    std::vector<std::string> fonts;
    // 1-based number of the call that throws ErroreStampante; 0 never. KillDoc never throws.
    int falliscoAllaChiamata = 0;
    std::vector<Chiamata> chiamate;

    std::int16_t FontCount() override
    {
        Registra({Chiamata::FontCount});
        return static_cast<std::int16_t>(fonts.size());
    }
    std::string Fonts(int indice) override
    {
        Registra({Chiamata::Fonts, indice});
        return fonts.at(static_cast<std::size_t>(indice));
    }
    void FontName(const std::string& nome) override { Registra({Chiamata::FontName, 0, nome}); }
    void FontSize(int punti) override { Registra({Chiamata::FontSize, punti}); }
    void CurrentX(int twip) override { Registra({Chiamata::CurrentX, twip}); }
    void CurrentY(int twip) override { Registra({Chiamata::CurrentY, twip}); }
    void Print(const std::string& testo) override { Registra({Chiamata::Print, 0, testo}); }
    void EndDoc() override { Registra({Chiamata::EndDoc}); }
    void KillDoc() noexcept override { chiamate.push_back({Chiamata::KillDoc}); }

    // The calls from the first FontName on: what the page itself did.
    std::vector<Chiamata> Pagina() const
    {
        std::vector<Chiamata> pagina;
        bool iniziata = false;
        for (const Chiamata& c : chiamate) {
            iniziata = iniziata || c.tipo == Chiamata::FontName;
            if (iniziata)
                pagina.push_back(c);
        }
        return pagina;
    }

private:
    void Registra(Chiamata c)
    {
        chiamate.push_back(std::move(c));
        if (static_cast<int>(chiamate.size()) == falliscoAllaChiamata)
            throw ErroreStampante("guasto di prova");
    }
};

// Hands every call on to a recording printer that outlives it: the print commands drop the
// printer their factory made as soon as the print ends.
class Inoltro final : public Stampante {
public:
    explicit Inoltro(StampanteRegistrata& a) : a_(a) {}
    std::int16_t FontCount() override { return a_.FontCount(); }
    std::string Fonts(int i) override { return a_.Fonts(i); }
    void FontName(const std::string& n) override { a_.FontName(n); }
    void FontSize(int p) override { a_.FontSize(p); }
    void CurrentX(int t) override { a_.CurrentX(t); }
    void CurrentY(int t) override { a_.CurrentY(t); }
    void Print(const std::string& t) override { a_.Print(t); }
    void EndDoc() override { a_.EndDoc(); }
    void KillDoc() noexcept override { a_.KillDoc(); }

private:
    StampanteRegistrata& a_;
};

// A factory of recording printers for the print commands and the windows: every print gets a
// fresh one, made with the font list and the fault chosen here and kept for the test to read.
class StampantiRegistrate {
public:
    // What the next printer offers, and its 1-based call that fails (0: none).
    std::vector<std::string> fonts{"Arial", "Courier New"};
    int guastoAllaChiamata = 0;
    // Every printer asked for, oldest first.
    std::vector<std::unique_ptr<StampanteRegistrata>> fatte;

    FabbricaStampante Fabbrica()
    {
        return [this]() -> std::unique_ptr<Stampante> {
            auto& s = *fatte.emplace_back(std::make_unique<StampanteRegistrata>(fonts));
            s.falliscoAllaChiamata = guastoAllaChiamata;
            return std::make_unique<Inoltro>(s);
        };
    }
};

} // namespace quotello
