/*
 * Writes the item file for a weighing scale of the chosen model. When shown, the form proposes a
 * model according to the configured files and fills in the default price table; processing
 * displays the destination and then exports. The position in the model list is itself the model
 * number handed to the export functions.
 */
#include "stock/precificacao/UnitEstExpBalanca.h"

#include "stock/posting/ExportaBalanca.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TFormEstExpBalanca::TFormEstExpBalanca(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstExpBalanca"));
    setWindowTitle(QStringLiteral("Exportação para Balanças"));
    auto *f = new QFormLayout(pnlCampos());
    auto *texto = new QLabel(QStringLiteral("Serão selecionados os itens com unidade \"UN\" ou \"KG\" e com o campo "
                                            "\"Item de Balança\" marcado no cadastro de produtos."),
                             pnlCampos());
    texto->setWordWrap(true);
    f->addRow(texto);
    boxModelo = NovoControle<QComboBox>(pnlCampos(), "boxModelo");
    // The order must match BalancaToledo, BalancaFilizola and BalancaUrano, because FormShow
    // selects by these constants and ProcessarRelat passes the index on.
    boxModelo->addItems({QStringLiteral("Toledo"), QStringLiteral("Filizola"), QStringLiteral("Urano")});
    f->addRow(QStringLiteral("Informe o Modelo da Balança:"), boxModelo);
    lblCodTabela = NovoRotulo(pnlCampos(), "lblCodTabela", QStringLiteral("Tabela de Preço:"));
    edtCodTabela = NovoControle<QLineEdit>(pnlCampos(), "edtCodTabela");
    edtCodTabela->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtCodTabela));
    edtCodTabela->setAccessibleName(QStringLiteral("Tabela de Preço"));
    f->addRow(lblCodTabela, edtCodTabela);
    edtArq = NovoRotulo(pnlCampos(), "edtArq");
    edtArq->setWordWrap(true);
    f->addRow(edtArq);
    // The activated signal comes only from a choice by the user, so setting the index in FormShow
    // does not trigger it; FormShow clears the destination text itself.
    connect(boxModelo, &QComboBox::activated, this, [this] { boxModeloClick(); });
    AoSairProtegido(edtCodTabela, [this] { edtCodTabelaExit(); });
}

void TFormEstExpBalanca::FormShow()
{
    TFormConfRelat2::FormShow();
    // The first configured file wins: with both Toledo and Filizola set, Toledo is proposed. Urano
    // is the fallback and is chosen without looking at a setting of its own.
    if (!LeConfig(QStringLiteral("ArqBalancaToledo")).trimmed().isEmpty())
        boxModelo->setCurrentIndex(BalancaToledo);
    else if (!LeConfig(QStringLiteral("ArqBalancaFilizola")).trimmed().isEmpty())
        boxModelo->setCurrentIndex(BalancaFilizola);
    else
        boxModelo->setCurrentIndex(BalancaUrano);
    edtCodTabela->setText(LeConfig(QStringLiteral("AtCodDefaultTabela")).trimmed());
    // Without price tables the field is only hidden; the default code loaded above stays in it and
    // is still passed to the export.
    const bool tabelas = tConfig::AtTabPreco();
    lblCodTabela->setVisible(tabelas);
    edtCodTabela->setVisible(tabelas);
    edtArq->clear();
}

void TFormEstExpBalanca::boxModeloClick() { edtArq->clear(); }

void TFormEstExpBalanca::edtCodTabelaExit()
{
    if (edtCodTabela->text().trimmed().isEmpty())
        return;
    SQL_Browser(*Dados().Modelo(QStringLiteral("tPlanove")), edtCodTabela->text(), QStringList{"CODIGO"}, {edtCodTabela});
}

void TFormEstExpBalanca::ProcessarRelat()
{
    const int modelo = boxModelo->currentIndex();
    // Shown before the export starts, so the destination can be read even when the export fails
    // with an exception.
    edtArq->setText(TextoDestinoBalanca(modelo, DestinoDaBalanca(modelo)));
    ExportaBalanca(modelo, StrToInt2(edtCodTabela->text()));
    Alo(QStringLiteral("Processo concluído."));
}
