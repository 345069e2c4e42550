/*
 * Runs the two-step dialogs that lead into the load list entry: first the target is chosen, then
 * the entry opens on that number. Both public functions share escolheDestino and stop with false
 * when it returns a negative value. Zero is a valid answer and stands for a new load list.
 */
#include "logistics/romaneio/AberturaRomaneio.h"

#include "logistics/documento/Romaneio.h"
#include "logistics/romaneio/UnitAt_RomaneioLancto.h"
#include "logistics/romaneio/UnitVndEntregaEnviaRneio.h"

#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// The chosen load list number; -1 when the dialog was not confirmed.
int escolheDestino(int origem)
{
    TFormVndEntregaEnviaRneio d(TFormPadrao::JanelaPrincipal());
    d.Confirmado = false;
    // An origin above zero switches the dialog to transfer mode and prefills its number;
    // EnviaEntregaParaRomaneio passes 0 and gets the plain mode.
    if (origem > 0) {
        d.ModoTransferencia = true;
        d.edtRneio->setText(QString::number(origem));
    }
    Dialogos::Executa(d);
    return d.Confirmado ? d.Numero() : -1;
}

} // namespace

bool EnviaEntregaParaRomaneio(int entrega)
{
    const int numero = escolheDestino(0);
    if (numero < 0) return false;
    bool salvo = false;
    ExecutaProtegido([&] {
        auto f = std::make_unique<TFormAt_RomaneioLancto>(TFormPadrao::JanelaPrincipal());
        f->Dt1Entrega = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        f->Dt2Entrega = QDateTime(QDate(2060, 1, 1), QTime(23, 0));
        f->AddPedidosParaCarregar(QStringLiteral("E"), entrega);
        f->SetTag(numero);
        f->lblAddEntrega->setVisible(numero == 0);
        Dialogos::Executa(*f);
        // A save counts even if Salvo() is no longer true at closing, as long as UltimoSalvo()
        // holds a number. If the block ends early, salvo stays false.
        salvo = f->Salvo() || f->UltimoSalvo() > 0;
    });
    return salvo;
}

bool TransferePedidosDoRomaneio(int origem)
{
    const int numero = escolheDestino(origem);
    if (numero < 0) return false;
    // Declared before the shared state is set, so the destructor resets it on every way out,
    // exceptions included; otherwise a later entry could still find the transfer active.
    struct Limpa { ~Limpa() { rom_Transferencia() = TransferenciaRomaneio(); } } limpa;
    rom_Transferencia() = {true, origem};
    bool salvo = false;
    ExecutaProtegido([&] {
        auto f = std::make_unique<TFormAt_RomaneioLancto>(TFormPadrao::JanelaPrincipal());
        f->SetTag(numero);
        Dialogos::Executa(*f);
        salvo = f->Salvo() || f->UltimoSalvo() > 0;
    });
    return salvo;
}
