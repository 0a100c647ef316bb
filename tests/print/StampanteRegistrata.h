// A printer that records every call in order, offers a chosen font list and can be told to
// fail at its n-th call; for tests of the page and of the windows that print.
#pragma once

#include "Stampante.h"

#include <ostream>
#include <string>
#include <vector>

namespace quotello {

struct Chiamata {
    enum Tipo { FontCount, Fonts, FontName, FontSize, CurrentX, CurrentY, Print, EndDoc, KillDoc };
    Chiamata(Tipo tipo, int numero = 0, std::string testo = {})
        : tipo(tipo), numero(numero), testo(std::move(testo))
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
    explicit StampanteRegistrata(std::vector<std::string> fonts = {"Arial", "Courier New"})
        : fonts(std::move(fonts))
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

} // namespace quotello
