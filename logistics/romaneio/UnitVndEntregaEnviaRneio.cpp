/*
 * Asks whether deliveries go to a new load list or to an open one found by number. The second
 * option enables the number field; leaving that field looks the load list up and fills the panels,
 * with a browser as fallback. Confirming stores the result in the hidden label edtRneio, which
 * Numero() reads. In transfer mode that same label holds the source number beforehand, so it is
 * input until the confirmation and output after it.
 */
#include "logistics/romaneio/UnitVndEntregaEnviaRneio.h"

#include "logistics/documento/SelecaoRomaneio.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFormVndEntregaEnviaRneio::TFormVndEntregaEnviaRneio(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndEntregaEnviaRneio"));
    setWindowTitle(QStringLiteral("Enviar Entrega para Romaneio"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *grupo = new QGroupBox(QStringLiteral(" Selecione uma opção: "), pnlCampos());
    grupo->setObjectName(QStringLiteral("groupOpcao"));
    auto *lg = new QVBoxLayout(grupo);
    opt1 = NovoControle<QRadioButton>(grupo, "opt1");
    opt1->setText(QStringLiteral("&1. Gerar um novo Romaneio."));
    opt2 = NovoControle<QRadioButton>(grupo, "opt2");
    opt2->setText(QStringLiteral("&2. Selecionar um romaneio já cadastrado."));
    opt1->setChecked(true);
    lg->addWidget(opt1);
    lg->addWidget(opt2);
    lay->addWidget(grupo);
    auto *g = new QGridLayout;
    lblNumero = NovoRotulo(pnlCampos(), "lblNumero", QStringLiteral("Nº do Romaneio:"));
    edtNumero = NovoEditDigitos(pnlCampos(), "edtNumero", 6);
    lblNumero->setBuddy(edtNumero);
    lblEmissao = NovoRotulo(pnlCampos(), "lblEmissao", QStringLiteral("Data de Emissão:"));
    edtEmissao = NovoPainel(pnlCampos(), "edtEmissao", 140);
    lblTransport = NovoRotulo(pnlCampos(), "lblTransport", QStringLiteral("Transportadora: "));
    edtTransport = NovoPainel(pnlCampos(), "edtTransport", 260);
    lblRota = NovoRotulo(pnlCampos(), "lblRota", QStringLiteral("Rota: "));
    edtRota = NovoPainel(pnlCampos(), "edtRota", 260);
    g->addWidget(lblNumero, 0, 0);
    g->addWidget(edtNumero, 0, 1);
    g->addWidget(lblEmissao, 1, 0);
    g->addWidget(edtEmissao, 1, 1);
    g->addWidget(lblTransport, 2, 0);
    g->addWidget(edtTransport, 2, 1);
    g->addWidget(lblRota, 3, 0);
    g->addWidget(edtRota, 3, 1);
    lay->addLayout(g);
    edtRneio = NovoRotulo(pnlCampos(), "edtRneio");
    edtRneio->setVisible(false);
    // The buttons exclude each other within their group, so opt1's signal covers a change in
    // either direction. opt1 was checked before this connection, hence the direct optClick()
    // below, once all the controls exist.
    connect(opt1, &QRadioButton::toggled, this, [this] { optClick(); });
    AoSairProtegido(edtNumero, [this] { edtNumeroExit(); });
    optClick();
}

// 0 means there is no source to exclude. The answer holds until ProcessarRelat() overwrites
// edtRneio with the destination.
int TFormVndEntregaEnviaRneio::origem() const { return ModoTransferencia ? StrToInt2(edtRneio->text()) : 0; }

void TFormVndEntregaEnviaRneio::limpa()
{
    for (QLabel *l : {edtEmissao, edtTransport, edtRota}) l->clear();
}

void TFormVndEntregaEnviaRneio::optClick()
{
    // A number typed under one option does not survive a switch to the other.
    edtNumero->clear();
    limpa();
    const bool dois = opt2->isChecked();
    for (QWidget *w : QList<QWidget *>{edtNumero, lblNumero, edtEmissao, lblEmissao, edtTransport, lblTransport}) w->setEnabled(dois);
    if (dois) edtNumero->setFocus();
}

void TFormVndEntregaEnviaRneio::edtNumeroExit()
{
    limpa();
    // With a blank or disabled field the panels stay cleared and no browser opens.
    if (edtNumero->text().trimmed().isEmpty() || !edtNumero->isEnabled()) return;
    // any open load list may receive documents; never the source of a transfer
    RomaneioDestino d;
    if (!rom_Destino(StrToInt2(edtNumero->text()), origem(), d)) {
        ParametrosSql p;
        QString cond = QStringLiteral(" WHERE at_rneio.posicao = 'A'");
        if (origem() > 0) {
            cond += QStringLiteral(" AND at_rneio.codigo <> :origem");
            p.append({QStringLiteral("origem"), origem()});
        }
        TTabela *m = Dados().Modelo(QStringLiteral("tAt_Romaneio"));
        // The condition reaches the browser through r alone, so r is declared before the call and
        // in the same block.
        RestricaoConsulta r(cond, p);
        QLabel numero;
        // A number picked in the browser passes the same rom_Destino() check as a typed one;
        // cancelling or failing it blanks the field.
        if (!m || !SQL_Browser(*m, QStringLiteral("-1"), QStringLiteral("CODIGO"), {&numero}) ||
            !rom_Destino(StrToInt2(numero.text()), origem(), d)) {
            edtNumero->clear();
            return;
        }
    }
    edtNumero->setText(QString::number(d.codigo));
    edtEmissao->setText(d.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtTransport->setText(d.transportadora);
    edtRota->setText(d.rota);
}

void TFormVndEntregaEnviaRneio::ProcessarRelat()
{
    if (opt2->isChecked()) {
        // An empty issue date means the number is not resolved yet, as when the user confirms
        // without leaving the field. A failed lookup leaves edtNumero blank for VerificaEdits.
        if (edtEmissao->text().isEmpty()) edtNumeroExit();
        VerificaEdits({edtNumero}, {QStringLiteral("Número do Romaneio")});
        edtRneio->setText(edtNumero->text().trimmed());
    } else {
        edtRneio->setText(QStringLiteral("0"));
    }
    Confirmado = true;
    accept();
}

int TFormVndEntregaEnviaRneio::Numero() const { return StrToInt2(edtRneio->text()); }
