// Recording printers handed to the worksheet window through Servizi::stampante: the window
// drops its printer when a print ends, so it gets a forwarder while the bench keeps the
// recording printer of every print, made with the font list and fault chosen for it.
#pragma once

#include "Servizi.h"
#include "StampanteRegistrata.h"

#include <memory>
#include <vector>

namespace quotello {

class StampantiDiProva {
public:
    // What the next printer offers, and its 1-based call that fails (0: none).
    std::vector<std::string> fonts{"Arial", "Courier New"};
    int guastoAllaChiamata = 0;
    // Every printer asked for, oldest first.
    std::vector<std::unique_ptr<StampanteRegistrata>> fatte;

    void Inserisci(Servizi& servizi)
    {
        servizi.stampante = [this]() -> std::unique_ptr<Stampante> {
            auto& s = *fatte.emplace_back(std::make_unique<StampanteRegistrata>(fonts));
            s.falliscoAllaChiamata = guastoAllaChiamata;
            return std::make_unique<Rinvio>(s);
        };
    }

private:
    class Rinvio final : public Stampante {
    public:
        explicit Rinvio(StampanteRegistrata& s) : s_(s) {}
        std::int16_t FontCount() override { return s_.FontCount(); }
        std::string Fonts(int i) override { return s_.Fonts(i); }
        void FontName(const std::string& n) override { s_.FontName(n); }
        void FontSize(int p) override { s_.FontSize(p); }
        void CurrentX(int t) override { s_.CurrentX(t); }
        void CurrentY(int t) override { s_.CurrentY(t); }
        void Print(const std::string& t) override { s_.Print(t); }
        void EndDoc() override { s_.EndDoc(); }
        void KillDoc() noexcept override { s_.KillDoc(); }

    private:
        StampanteRegistrata& s_;
    };
};

} // namespace quotello
