/*
 * Shows the delivery data of one sale and records it again when the user confirms. FormShow loads
 * the record whose code is in Tag into d_ and copies it to the fields; ProcessarRelat copies the
 * editable fields back into d_ and stores it in a transaction. What the screen only displays
 * therefore goes back as it was loaded, and FormShow must have run before ProcessarRelat. Leaving
 * the deliverer field checks its code and shows the name.
 */
#include "logistics/entregas/UnitVndEntregaEcf.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Protegido.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TFormVndEntregaEcf::TFormVndEntregaEcf(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndEntregaEcf"));
    setWindowTitle(QStringLiteral("Utilitário"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    auto *titulo = NovoTitulo(p, "", QStringLiteral("Dados para Entrega"));
    g->addWidget(titulo, 0, 0, 1, 4);
    int linha = 1;
    // Builds one labelled row and moves `linha` on, so the order of the calls is the order on the
    // screen. A `tamanho` of 0 sets no limit here; the form passes it for the read-only fields.
    auto campo = [&](const char *nome, const QString &rotulo, int tamanho, bool leitura) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0) e->setMaxLength(tamanho);
        e->setReadOnly(leitura);
        g->addWidget(new QLabel(rotulo, p), linha, 0);
        g->addWidget(e, linha++, 1, 1, 3);
        return e;
    };
    edtNumero = campo("edtNumero", QStringLiteral("Número:"), 0, true);
    edtEmissao = campo("edtEmissao", QStringLiteral("Emissão:"), 0, true);
    edtPosicao = campo("edtPosicao", QStringLiteral("Posição:"), 0, true);
    edtDestinatario = campo("edtDestinatario", QStringLiteral("Destinatário:"), 0, true);
    g->addWidget(new QLabel(QStringLiteral("Entregador (0 - Nenhum):"), p), linha, 0);
    edtEntregador = NovoEdit(p, "edtEntregador");
    edtEntregador->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtEntregador));
    g->addWidget(edtEntregador, linha, 1);
    lblNomeEntregador = NovoRotulo(p, "lblNomeEntregador");
    g->addWidget(lblNomeEntregador, linha++, 2, 1, 2);
    edtEndereco = campo("edtEndereco", QStringLiteral("Endereço:"), 40, false);
    edtBairro = campo("edtBairro", QStringLiteral("Bairro:"), 40, false);
    edtReferencia = campo("edtReferencia", QStringLiteral("Referência:"), 60, false);
    edtComplemento = campo("edtComplemento", QStringLiteral("Complemento:"), 30, false);
    g->addWidget(new QLabel(QStringLiteral("Telefones:"), p), linha, 0);
    edtTel1 = NovoEdit(p, "edtTel1");
    edtTel1->setMaxLength(15);
    edtTel2 = NovoEdit(p, "edtTel2");
    edtTel2->setMaxLength(15);
    g->addWidget(edtTel1, linha, 1);
    // Both phones share the row, so `linha` moves on only with the second.
    g->addWidget(edtTel2, linha++, 2);
    edtRefcia = campo("edtRefcia", QStringLiteral("Carregamento:"), 100, false);
    g->addWidget(new QLabel(QStringLiteral("Observação:"), p), linha, 0);
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(70);
    g->addWidget(edtObs, linha, 1, 1, 3);
    AoSairProtegido(edtEntregador, [this] { edtEntregadorExit(); });
}

void TFormVndEntregaEcf::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
    d_ = ent_DadosEntregaVenda(Tag());
    edtNumero->setText(d_.numero);
    edtEmissao->setText(d_.data.toString(QStringLiteral("dd/MM/yyyy")));
    edtPosicao->setText(ent_TextoPosicaoVenda(d_.posicao));
    edtDestinatario->setText(d_.destinatario);
    edtEntregador->setText(d_.entregador);
    lblNomeEntregador->setText(d_.nomeEntregador);
    edtEndereco->setText(d_.endereco);
    edtBairro->setText(d_.bairro);
    edtReferencia->setText(d_.referencia);
    edtComplemento->setText(d_.complemento);
    edtTel1->setText(d_.tel1);
    edtTel2->setText(d_.tel2);
    edtRefcia->setText(d_.refcia);
    edtObs->setPlainText(d_.obs);
    if (d_.semRegistro) Alo(QStringLiteral("Não há registro de entrega vinculado a esta venda."));
    // An empty position counts as open, like "A". With another position the OK button is hidden,
    // so the data can be read but not confirmed with it.
    const bool aberta = d_.posicao.isEmpty() || d_.posicao == QLatin1String("A");
    if (QWidget *ok = Controle(QStringLiteral("btnOK"))) ok->setVisible(aberta);
}

// The name is cleared first, so a code that is emptied or not found leaves no old name beside it.
void TFormVndEntregaEcf::edtEntregadorExit()
{
    lblNomeEntregador->clear();
    const QString codigo = edtEntregador->text().trimmed();
    if (codigo.isEmpty()) return;
    // Typing 0 is the way to say there is no deliverer; "000" converts to 0 as well and also skips
    // the lookup.
    if (StrToInt2(codigo) == 0) {
        lblNomeEntregador->setText(QStringLiteral(" Nenhum"));
        return;
    }
    // deliverers are carriers of the person register; an unknown code opens the lookup on them
    TTabela *m = ::Dados().Modelo(QStringLiteral("tPessoa"));
    bool achou = false;
    if (m) {
        // The restriction is a local object that must still exist when SQL_Browser runs, so the
        // call has to stay inside this block.
        RestricaoConsulta r(QStringLiteral(" WHERE cliente.tpCad = 'T'"));
        achou = SQL_Browser(*m, codigo, QStringLiteral("CODIGO;NOME"), {edtEntregador, lblNomeEntregador});
    }
    if (!achou) {
        edtEntregador->clear();
        lblNomeEntregador->clear();
    }
}

void TFormVndEntregaEcf::ProcessarRelat()
{
    d_.entregador = edtEntregador->text();
    d_.endereco = edtEndereco->text();
    d_.bairro = edtBairro->text();
    d_.referencia = edtReferencia->text();
    d_.complemento = edtComplemento->text();
    d_.tel1 = edtTel1->text();
    d_.tel2 = edtTel2->text();
    d_.refcia = edtRefcia->text();
    d_.obs = edtObs->toPlainText();
    // Opened only after the fields are read. An exception from ent_GravaEntregaVenda skips both
    // Confirma and accept, so the window is not closed over unsaved data.
    TransacaoSql t;
    ent_GravaEntregaVenda(d_);
    t.Confirma();
    accept();
}
