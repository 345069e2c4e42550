#include "sales/analises/UnitVndComparativoItensEntrePeriodo.h"
#include "sales/analises/FiltroAnaliseTela.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const char *kMascara = "###,###,##0.00";

QString Datas(TDataSet &ds, int linha)
{
    const QVariant a = ds.Bruto(linha, ds.FieldByName(QStringLiteral("d1")).Index());
    const QVariant b = ds.Bruto(linha, ds.FieldByName(QStringLiteral("d2")).Index());
    return a.toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + b.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

std::unique_ptr<TFormRelat> TFormRelatVndComparativoEntreItens(const QString &titulo, TDataSet &produtos, TDataSet &periodos)
{
    auto rel = SQL_TotalizaRelatorio(titulo, produtos, QStringLiteral("custo;venda;quant;lv"), QStringLiteral("CODIGO|CODIGO + '.' + NOME"),
                                     QStringLiteral("codigo;nome"));
    double y = rel->bndSumario.altura() + 2;
    TControleRelat &cab = rel->Adiciona(rel->bndSumario, QStringLiteral("lblTotalizadores"), TipoControleRelat::Rotulo,
                                        QStringLiteral("Totalizadores:"), QRectF(5, y, 60, 4.5));
    cab.fonte = RelFontePadrao(8, true);
    y += 5;
    const auto moeda = [](const QVariant &v) { return CurrToStr2(Currency::fromVariant(v)); };
    for (int i = 0; i < periodos.RecordCount(); ++i) {
        const auto valor = [&](const char *c) { return periodos.Bruto(i, periodos.FieldByName(QString::fromLatin1(c)).Index()); };
        const Currency custo = Currency::fromVariant(valor("CUSTO")), venda = Currency::fromVariant(valor("VENDA"));
        const QString pct = custo.isZero() || venda.isZero() ? QStringLiteral("--") : CurrToStr2(3, Currency::fromVariant(valor("LP")));
        rel->Adiciona(rel->bndSumario, QStringLiteral("lblPeriodo%1").arg(i), TipoControleRelat::Rotulo,
                      Datas(periodos, i) + QStringLiteral("   Custo: ") + moeda(valor("CUSTO")) + QStringLiteral("   Venda: ") +
                          moeda(valor("VENDA")) + QStringLiteral("   Lucro (R$): ") + moeda(valor("LV")) +
                          QStringLiteral("   Lucro (%): ") + pct,
                      QRectF(5, y, 190, 4.5));
        y += 4.5;
    }
    rel->bndSumario.Height = y + 3;
    return rel;
}

TFormVndComparativoItensEntrePeriodo::TFormVndComparativoItensEntrePeriodo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndComparativoItensEntrePeriodo"));
    setWindowTitle(QStringLiteral("Comparativo de Vendas por Período"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(gerencial::Titulo(p, "lblTitulo", QStringLiteral("Comparativo de Vendas por Itens entre Período")));
    auto *f = new QFormLayout;
    QHBoxLayout *datas = relatfinanc::Periodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    auto *incluir = NovoBotao(p, "btnIncluirData", QStringLiteral("Incluir"));
    datas->insertWidget(2, incluir);
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    gPeriodos = new QTableWidget(0, 2, p);
    gPeriodos->setObjectName(QStringLiteral("gPeriodos"));
    gPeriodos->setHorizontalHeaderLabels({QStringLiteral("Dt.Inicial"), QStringLiteral("Dt.Final")});
    gPeriodos->horizontalHeader()->setStretchLastSection(true);
    gPeriodos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gPeriodos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gPeriodos->setMaximumHeight(130);
    auto *grade = new QHBoxLayout;
    grade->addWidget(gPeriodos, 1);
    auto *botoes = new QVBoxLayout;
    auto *apagar = NovoBotao(p, "btnApagar", QStringLiteral("Apagar"));
    auto *limpar = NovoBotao(p, "btnLimpaGrid", QStringLiteral("Limpar"));
    botoes->addWidget(apagar);
    botoes->addWidget(limpar);
    botoes->addStretch();
    grade->addLayout(botoes);
    f->addRow(grade);
    boxOp = NovaLista(p, "boxOp", OpcoesComparativoPeriodos(true));
    f->addRow(QStringLiteral("Opções:"), boxOp);
    lblCod = NovoRotulo(p, "lblCod", QStringLiteral("Código:"));
    auto *cod = new QHBoxLayout;
    edtCod = NovoEditDigitos(p, "edtCod", 6);
    edtCod->setMaximumWidth(80);
    edtNome = NovoPainel(p, "edtNome", 200);
    edtDesc = NovoEdit(p, "edtDesc", 40);
    connect(edtDesc, &QLineEdit::textEdited, edtDesc, [this](const QString &t) {
        const int pos = edtDesc->cursorPosition();
        edtDesc->setText(t.toUpper());
        edtDesc->setCursorPosition(pos);
    });
    cod->addWidget(edtCod);
    cod->addWidget(edtNome, 1);
    cod->addWidget(edtDesc, 1);
    f->addRow(lblCod, cod);
    boxModelo = NovaLista(p, "boxModelo", {QStringLiteral("Analítico"), QStringLiteral("Sintético")});
    f->addRow(QStringLiteral("Modelo:"), boxModelo);
    lay->addLayout(f);
    lay->addStretch();
    const auto liga = [this](QPushButton *b, void (TFormVndComparativoItensEntrePeriodo::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] { ExecutaProtegido([this, fn] { (this->*fn)(); }); });
    };
    liga(incluir, &TFormVndComparativoItensEntrePeriodo::btnIncluirDataClick);
    liga(apagar, &TFormVndComparativoItensEntrePeriodo::btnApagarClick);
    liga(limpar, &TFormVndComparativoItensEntrePeriodo::btnLimpaGridClick);
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    connect(boxModelo, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCod, [this] { edtCodExit(); });
}

void TFormVndComparativoItensEntrePeriodo::FormShow()
{
    TFormConfRelat2::FormShow();
    gPeriodos->setRowCount(0);
    if (!tConfig::UsaVendedor()) {
        const int i = boxOp->findText(QStringLiteral("Vendedor"));
        if (i >= 0) boxOp->removeItem(i);
    }
    boxOp->setCurrentIndex(0);
    boxOpClick();
}

void TFormVndComparativoItensEntrePeriodo::boxOpClick()
{
    const QString o = boxOp->currentText();
    edtCod->clear();
    edtNome->clear();
    edtDesc->clear();
    const bool codigo = o == u"Grupo" || o == u"Subgrupo" || o == u"Mercadoria" || o == u"Vendedor";
    edtCod->setVisible(codigo);
    edtNome->setVisible(codigo);
    edtDesc->setVisible(o == u"Descrição");
    lblCod->setVisible(o != u"Nenhum");
    lblCod->setText(o == u"Descrição" ? QStringLiteral("Descrição:") : QStringLiteral("Código:"));
}

void TFormVndComparativoItensEntrePeriodo::edtCodExit()
{
    if (!edtCod->isVisible() || edtCod->text().trimmed().isEmpty()) return;
    ProcuraFiltroAnalise(boxOp->currentText(), edtCod, edtNome);
}

void TFormVndComparativoItensEntrePeriodo::btnIncluirDataClick()
{
    VerificaEdits({edtDt1, edtDt2, edtCod, edtDesc}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código"),
                                                       QStringLiteral("Descrição")});
    const QString recusa = ValidaPeriodoComparativo(edtDt1->Data(), edtDt2->Data());
    if (!recusa.isEmpty()) Aviso(recusa);
    const int r = gPeriodos->rowCount();
    gPeriodos->insertRow(r);
    gPeriodos->setItem(r, 0, new QTableWidgetItem(edtDt1->Texto()));
    gPeriodos->setItem(r, 1, new QTableWidgetItem(edtDt2->Texto()));
    edtDt1->SetData(QDate());
    edtDt2->SetData(QDate());
}

void TFormVndComparativoItensEntrePeriodo::btnApagarClick()
{
    const int r = gPeriodos->currentRow();
    if (r < 0) return;
    if (MsgPergunta(QStringLiteral("Confirma exclusão de ") + gPeriodos->item(r, 0)->text() + QStringLiteral(" a ") +
                    gPeriodos->item(r, 1)->text() + QStringLiteral("?")))
        gPeriodos->removeRow(r);
}

void TFormVndComparativoItensEntrePeriodo::btnLimpaGridClick() { gPeriodos->setRowCount(0); }

QList<PeriodoComparativo> TFormVndComparativoItensEntrePeriodo::Periodos() const
{
    QList<PeriodoComparativo> l;
    for (int r = 0; r < gPeriodos->rowCount(); ++r)
        l.append({QDate::fromString(gPeriodos->item(r, 0)->text(), QStringLiteral("dd/MM/yyyy")),
                  QDate::fromString(gPeriodos->item(r, 1)->text(), QStringLiteral("dd/MM/yyyy"))});
    return l;
}

void TFormVndComparativoItensEntrePeriodo::ProcessarRelat()
{
    ParametrosComparativo p;
    p.periodos = Periodos();
    p.opcao = boxOp->currentText();
    p.codigo = edtCod->text().trimmed().toLongLong();
    p.descricao = edtDesc->text();
    p.nomeFiltro = edtNome->text();
    p.sintetico = boxModelo->currentIndex() == 1;
    struct Fecha { ~Fecha() { MsgStatus(); } } fecha;
    MsgStatus(QStringLiteral("Aguarde, gerando arquivo temporário..."));
    TQuery produtos, periodos;
    {
        // the work tables go with the rolled-back transaction
        TransacaoSql t;
        const ComparativoPeriodos c = MontaComparativoPeriodos(p);
        MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
        if (SQL_Consulta(c.produtos, &produtos) == 0) Aviso(QStringLiteral("Registro não encontrado."));
        SQL_Consulta(c.periodos, &periodos);
        t.Cancela();
    }
    const QString titulo = TituloComparativoPeriodos(p);
    for (TQuery *q : {&produtos, &periodos}) {
        for (const auto &[campo, rotulo] : {std::pair{"d1", "Data Inicial"}, std::pair{"d2", "Data Final"}, std::pair{"custo", "Custo"},
                                            std::pair{"venda", "Venda"}, std::pair{"quant", "Quantidade"}, std::pair{"lv", "Lucro (R$)"},
                                            std::pair{"LP", "Lucro (%)"}, std::pair{"custoAtu", "Custo Atu."},
                                            std::pair{"vendaAtu", "Venda Atu."}, std::pair{"estoque", "Estoque"}})
            if (TField *f = q->FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(rotulo));
        for (const char *c : {"d1", "d2"})
            if (TField *f = q->FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        for (const char *c : {"custo", "venda", "lv", "LP", "custoAtu", "vendaAtu"})
            if (TField *f = q->FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QString::fromLatin1(kMascara));
    }
    if (p.sintetico) SQL_Totaliza(titulo, periodos, QStringLiteral("CUSTO;VENDA;LV"));
    else TFormRelatVndComparativoEntreItens(titulo, produtos, periodos)->Visualizar();
}
