#include "sales/wholesale/UnitFinancCtRegsitroVendaReg.h"

#include "sales/documento/DadosPagamentoPedido.h"
#include "sales/documento/GravacaoAtacado.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/core/Parcelas.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QString dt(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

TFormFinancCtRegsitroVendaReg::TFormFinancCtRegsitroVendaReg(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancCtRegsitroVendaReg"));
    setWindowTitle(QStringLiteral("Contas a Receber :: Adm. Cartões"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Lançamento Avulso"), pnlCampos()));
    auto *f = new QFormLayout;
    edtData = NovoControle<TEditDate>(pnlCampos(), "edtData");
    edtAutorizacao = NovoEditDigitos(pnlCampos(), "edtAutorizacao", 8);
    edtValor = NovoEditNum(pnlCampos(), "edtValor", 2);
    edtParcela = NovoEditDigitos(pnlCampos(), "edtParcela", 2);
    edtAdm = NovoEditDigitos(pnlCampos(), "edtAdm", 6);
    edtNomeAdm = NovoRotulo(pnlCampos(), "edtNomeAdm");
    edtTaxa = NovoEditNum(pnlCampos(), "edtTaxa", 2);
    edtTaxaP = NovoEditNum(pnlCampos(), "edtTaxaP", 2);
    edtTaxa->setReadOnly(true);
    edtTaxaP->setReadOnly(true);
    edtCondicao = NovaLista(pnlCampos(), "edtCondicao", {QStringLiteral("Vista"), QStringLiteral("Prazo")});
    f->addRow(QStringLiteral("Data:"), edtData);
    f->addRow(QStringLiteral("Nº Autorização:"), edtAutorizacao);
    f->addRow(QStringLiteral("Valor:"), edtValor);
    f->addRow(QStringLiteral("Parc.:"), edtParcela);
    f->addRow(QStringLiteral("Administradora:"), edtAdm);
    f->addRow(QString(), edtNomeAdm);
    f->addRow(QStringLiteral("Tx.Vista:"), edtTaxa);
    f->addRow(QStringLiteral("Tx.Prazo:"), edtTaxaP);
    f->addRow(QStringLiteral("Condição:"), edtCondicao);
    lay->addLayout(f);
    auto *barra = new QHBoxLayout;
    auto *f4 = new QPushButton(QStringLiteral("F4 - Editar"), pnlCampos());
    f4->setObjectName(QStringLiteral("btnF4"));
    auto *f5 = new QPushButton(QStringLiteral("F5 - Desdobramento"), pnlCampos());
    f5->setObjectName(QStringLiteral("btnF5"));
    barra->addWidget(f4);
    barra->addWidget(f5);
    barra->addStretch();
    lay->addLayout(barra);
    grid = new tGrade(pnlCampos());
    grid->setObjectName(QStringLiteral("grid"));
    lay->addWidget(grid, 1);
    lblTotais = NovoRotulo(pnlCampos(), "lblTotais");
    lay->addWidget(lblTotais);
    AoClicarProtegido(f4, [this] { btnF4Click(); });
    AoClicarProtegido(f5, [this] { btnF5Click(); });
    AoSairProtegido(edtAdm, [this] { edtAdmExit(); });
    AoSairProtegido(edtValor, [this] { edtValorExit(); });
    AoSairProtegido(edtParcela, [this] { edtValorExit(); });
    grid->SetColunas({QStringLiteral("Parc."), QStringLiteral("Vencimento"), QStringLiteral("Vl. Bruto"), QStringLiteral("Taxa"),
                      QStringLiteral("Vl. Líquido")});
    novo();
}

void TFormFinancCtRegsitroVendaReg::FormShow()
{
    TFormConfRelat2::FormShow();
    novo();
}

void TFormFinancCtRegsitroVendaReg::novo()
{
    lblTotais->setVisible(false);
    edtData->Limpa();
    edtAutorizacao->clear();
    edtValor->SetValor(Currency(0));
    edtParcela->clear();
    edtAdm->clear();
    edtNomeAdm->clear();
    edtTaxa->SetValor(Currency(0));
    edtTaxaP->SetValor(Currency(0));
    edtCondicao->setCurrentIndex(0);
    dias_ = 0;
    grid->Limpar();
    bruto_ = taxa_ = liquido_ = Currency(0);
    edtData->setFocus();
}

void TFormFinancCtRegsitroVendaReg::edtAdmExit()
{
    const int cod = StrToInt2(edtAdm->text());
    edtNomeAdm->clear();
    edtTaxa->SetValor(Currency(0));
    edtTaxaP->SetValor(Currency(0));
    dias_ = 0;
    if (cod > 0) {
        TQuery q;
        at_AbreAdministradora(cod, q);
        if (!q.IsEmpty()) {
            edtNomeAdm->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
            dias_ = q.FieldByName(QStringLiteral("ndias")).AsInteger();
            edtTaxa->SetValor(q.FieldByName(QStringLiteral("taxa")).AsCurrency());
            edtTaxaP->SetValor(q.FieldByName(QStringLiteral("taxap")).AsCurrency());
        } else {
            edtAdm->clear();
        }
    }
    edtValorExit();
}

void TFormFinancCtRegsitroVendaReg::edtValorExit()
{
    if (edtValor->Valor() > Currency(0) && StrToInt2(edtAdm->text()) > 0 && !edtParcela->text().trimmed().isEmpty() && grid->Vazia())
        btnF5Click();
}

void TFormFinancCtRegsitroVendaReg::btnF5Click()
{
    VerificaEdits({edtData, edtValor, edtAdm}, {QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Administradora")});
    const int n = std::max(1, StrToInt2(edtParcela->text()));
    const Currency valor = edtValor->Valor();
    const Currency fee = RoundTo(2, valor * edtTaxa->Valor() / Currency(100));
    const QList<Currency> brutos = DivideEmParcelas(valor, n), taxas = DivideEmParcelas(fee, n);
    grid->Limpar();
    for (int i = 1; i <= n; ++i) {
        const Currency bruto = brutos[i - 1], taxa = taxas[i - 1];
        grid->Adicionar({QString::number(i), dt(edtData->Data().addDays(i * dias_)), CurrToStr2(bruto), CurrToStr2(taxa),
                         CurrToStr2(bruto - taxa)});
    }
    atuIndicador2();
}

void TFormFinancCtRegsitroVendaReg::btnF4Click()
{
    if (grid->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
    const int l = std::max(1, grid->Row());
    TFormFinancCtRegistroVendaRegI d(this);
    d.edtVencto->SetData(QDate::fromString(grid->Cells(1, l), QStringLiteral("dd/MM/yyyy")));
    d.edtValor->SetValor(StrToCurr2(grid->Cells(2, l)));
    Dialogos::Executa(d);
    if (d.Confirmado()) {
        const Currency valor = d.edtValor->Valor();
        const Currency taxa = RoundTo(2, valor * edtTaxa->Valor() / Currency(100));
        grid->SetCells(1, l, dt(d.edtVencto->Data()));
        grid->SetCells(2, l, CurrToStr2(valor));
        grid->SetCells(3, l, CurrToStr2(taxa));
        grid->SetCells(4, l, CurrToStr2(valor - taxa));
    }
    atuIndicador2();
}

void TFormFinancCtRegsitroVendaReg::atuIndicador2()
{
    bruto_ = taxa_ = liquido_ = Currency(0);
    const int n = grid->Vazia() ? 0 : grid->RowCount() - 1;
    for (int l = 1; l <= n; ++l) {
        bruto_ += StrToCurr2(grid->Cells(2, l));
        taxa_ += StrToCurr2(grid->Cells(3, l));
        liquido_ += StrToCurr2(grid->Cells(4, l));
    }
    lblTotais->setText(QStringLiteral("Bruto: ") + CurrToStr2(bruto_) + QStringLiteral("   Taxa: ") + CurrToStr2(taxa_) +
                       QStringLiteral("   Total: ") + CurrToStr2(liquido_));
    lblTotais->setVisible(liquido_ > Currency(0));
}

void TFormFinancCtRegsitroVendaReg::ProcessarRelat()
{
    VerificaEdits({edtData, edtAutorizacao, edtValor, edtParcela, edtAdm},
                  {QStringLiteral("Data"), QStringLiteral("Autorização"), QStringLiteral("Valor"), QStringLiteral("Parcela"),
                   QStringLiteral("Administrador")});
    atuIndicador2();
    if (bruto_ != edtValor->Valor()) {
        edtValor->setFocus();
        Aviso(QStringLiteral("Os valores declarados não conferem com valor total da transação."));
    }
    const QDate data = edtData->Data();
    if (data > QDate::currentDate()) Aviso(QStringLiteral("A data da transação não pode ser maior que data atual."));
    const int adm = StrToInt2(edtAdm->text());
    const int n = grid->Vazia() ? 0 : grid->RowCount() - 1;
    VendaCartao venda;
    venda.data = data;
    venda.admc = adm;
    venda.condicao = QString::number(edtCondicao->currentIndex() + 1);
    venda.autorizacao = edtAutorizacao->text();
    for (int l = 1; l <= n; ++l)
        venda.parcelas.append({StrToInt2(grid->Cells(0, l)), StrToCurr2(grid->Cells(2, l)),
                               QDate::fromString(grid->Cells(1, l), QStringLiteral("dd/MM/yyyy"))});
    try {
        ve_GravaVendaCartao(venda);
    } catch (...) {
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
        throw;
    }
    novo();
}

TFormFinancCtRegistroVendaRegI::TFormFinancCtRegistroVendaRegI(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancCtRegistroVendaRegI"));
    setWindowTitle(QStringLiteral("Alteração de Registro"));
    setPergunta(QString());
    auto *f = new QFormLayout(pnlCampos());
    edtVencto = NovoControle<TEditDate>(pnlCampos(), "edtVencto");
    edtValor = NovoEditNum(pnlCampos(), "edtValor", 2);
    f->addRow(QStringLiteral("Vencimento:"), edtVencto);
    f->addRow(QStringLiteral("Valor:"), edtValor);
}

void TFormFinancCtRegistroVendaRegI::btnSalvarClick()
{
    VerificaEdits({edtVencto, edtValor}, {QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    if (!MsgPergunta(QStringLiteral("Confirma alteração?"))) Abort();
    confirmado_ = true;
    accept();
}
