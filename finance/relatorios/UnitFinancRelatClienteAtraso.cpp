/*
 * Two receivables listings with the dialogs that ask for their filters. In both, ProcessarRelat
 * turns the controls into query arguments, has the query fill the member resultado and then gives
 * its fields their labels and masks. The overdue list goes on to a report class of its own, which
 * works out total debt and remaining credit per customer; the credit bureau list goes to the
 * generic SQL_Totaliza. Combo box positions are cast straight to the query's enums, so the order
 * of the items is part of the logic.
 */
#include "finance/relatorios/UnitFinancRelatClienteAtraso.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ColunasRelat.h"
#include "finance/relatorios/ControlesRelat.h"
#include "finance/rotinas/RelatoriosFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace relatfinanc;

TFormFinancRelatClienteAtrasoSimples::TFormFinancRelatClienteAtrasoSimples(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancRelatClienteAtrasoSimples"));
    setWindowTitle(QStringLiteral("Relação de Clientes em Atraso - Modelo Simplificado"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Segmento")});
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, CodigoComNome(p, edtCodigo, "edtCodigo", lblNome, "lblNome"));
    boxIgnoraAVencer = NovaCaixa(p, "boxIgnoraAVencer", QStringLiteral("Desconsiderar débito a vencer."));
    boxIgnoraAVencer->setChecked(true);
    f->addRow(boxIgnoraAVencer);
    lay->addLayout(f);
    lay->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    gerencial::AoSair(edtCodigo, [this] { edtCodigoExit(); });
    // Called by hand because the list got its items before the connect, so no signal has set the
    // starting state; without it the code field would show under the filter Nenhum.
    boxFiltroChange();
}

void TFormFinancRelatClienteAtrasoSimples::boxFiltroChange()
{
    const bool codigo = boxFiltro->currentIndex() > 0;
    lblCodigo->setText(boxFiltro->currentText() + u':');
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, edtCodigo, lblNome}) w->setVisible(codigo);
    // A code belongs to the filter it was typed under. Left in place, person 12 would be taken for
    // segment 12 after a change.
    edtCodigo->clear();
    lblNome->clear();
}

// Searches the table the filter stands for. Persons are narrowed by a restriction built on
// receber, segments are not restricted, and with position 0 nothing is looked up, as the field is
// hidden then.
void TFormFinancRelatClienteAtrasoSimples::edtCodigoExit()
{
    if (boxFiltro->currentIndex() == 1)
        ProcuraCodigo(QStringLiteral("tPessoa"), edtCodigo, lblNome, RestricaoComDocumentos(QStringLiteral("receber")));
    else if (boxFiltro->currentIndex() == 2)
        ProcuraCodigo(QStringLiteral("tCliSegto"), edtCodigo, lblNome);
}

void TFormFinancRelatClienteAtrasoSimples::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText()});
    ChecaPeriodo(edtDt1, edtDt2);
    ParametrosAtraso p;
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.filtro = static_cast<FiltroAtraso>(boxFiltro->currentIndex());
    p.codigo = StrToInt2(edtCodigo->text());
    p.ignoraAVencer = boxIgnoraAVencer->isChecked();
    p.filtraFilial = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    ClientesEmAtraso(p, resultado);
    MsgStatus();
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    RotulaCampos(resultado, {{"VENCIDO", "Vencido"}, {"ABERTO", "Aberto"}, {"VENCER", "A Vencer"}});
    FormataCampos(resultado, {"SPC", "dtvencido"}, QStringLiteral("dd/MM/yyyy"));
    // The flag handed on is the one the query ran with, so the report hides the A Vencer column
    // exactly when the query was told to leave those debts out.
    TFormRelatFinancClienteAtrasoSimples r(resultado,
                                           QStringLiteral("Relação de Débitos Simplicado entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                                               edtDt2->Texto(),
                                           p.ignoraAVencer);
    r.Visualizar();
}

TFormRelatFinancClienteAtrasoSimples::TFormRelatFinancClienteAtrasoSimples(TDataSet &ds, const QString &titulo, bool ignoraAVencer)
{
    SetDataSet(ds);
    SetTitulo(titulo);
    const char *m = "#,##0.00";
    QList<TControleRelat *> cols = ColunasRelat(
        *this, 0,
        {{"CODIGO", "Código", 12, true}, {"NOME", "Nome", 48}, {"SPC", "SPC", 16}, {"LIMITE", "Limite", 16, true, m},
         {"VENCIDO", "Vencido", 16, true, m}, {"ABERTO", "Aberto", 16, true, m}, {"VENCER", "A Vencer", 16, true, m},
         {"TOTAL", "Total", 16, true, m}, {"SALDO", "Saldo", 16, true, m}, {"DTVENCIDO", "Vencido em", 16}});
    // TOTAL and SALDO become expressions worked out per row. With LIMITE 1000, VENCIDO 300, ABERTO
    // 200 and VENCER 100 they print 600 and 400; a debt above the limit gives a negative SALDO.
    // Both read VENCER even when its column is hidden below, so the dataset must keep that field.
    TControleRelat *total = Controle(QStringLiteral("dbtTOTAL"));
    total->tipo = TipoControleRelat::Expressao;
    total->texto = QStringLiteral("VENCIDO + VENCER + ABERTO");
    TControleRelat *saldo = Controle(QStringLiteral("dbtSALDO"));
    saldo->tipo = TipoControleRelat::Expressao;
    saldo->texto = QStringLiteral("LIMITE - (VENCIDO + VENCER + ABERTO)");
    Adiciona(bndSumario, QStringLiteral("txtRegistros"), TipoControleRelat::Expressao, QStringLiteral("COUNT() + ' Registro(s)'"),
             QRectF(0, 0.5, 40, 4))
        .fonte = RelFontePadrao(8, true);
    SomasRelat(*this, bndSumario, QStringLiteral("expGeral"),
               {QStringLiteral("VENCIDO"), QStringLiteral("ABERTO"), QStringLiteral("VENCER")}, QString::fromLatin1(m));
    // TOTAL is an expression and not among the fields summed above, so the grand total adds the
    // three sums itself. It borrows the left edge and width of the TOTAL column to stand under it.
    TControleRelat &st = Adiciona(bndSumario, QStringLiteral("expGeralTOTAL"), TipoControleRelat::Expressao,
                                  QStringLiteral("SUM(VENCIDO) + SUM(VENCER) + SUM(ABERTO)"), QRectF(total->Left(), 0.5, total->Width(), 4));
    st.mascara = QString::fromLatin1(m);
    st.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    st.fonte = RelFontePadrao(8, true);
    if (ignoraAVencer) {
        Adiciona(bndSumario, QStringLiteral("lblAVencer"), TipoControleRelat::Rotulo,
                 QStringLiteral("Valores em débito a vencer não considerado."), QRectF(0, 5, 100, 4));
        // The note starts at 5 and is 4 high, so it ends at 9 and the band needs the extra height.
        bndSumario.Height = 10;
        Controle(QStringLiteral("dbtVENCER"))->Visible = false;
        // Has to follow the hiding of VENCER, so that it meets the columns in their final state.
        FechaColunas(*this, cols);
    }
}

// ---- credit bureau -----------------------------------------------------------------------------

TFormClienteRelatSPC::TFormClienteRelatSPC(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormClienteRelatSPC"));
    setWindowTitle(QStringLiteral("Registro de Pessoas em SPC"));
    QWidget *p = pnlCampos();
    auto *f = new QFormLayout(p);
    boxOpcao = NovaLista(p, "boxOpcao", {QStringLiteral("Geral"), QStringLiteral("Com Débito"), QStringLiteral("Sem Débito")});
    f->addRow(QStringLiteral("Opção:"), boxOpcao);
}

void TFormClienteRelatSPC::ProcessarRelat()
{
    ClientesSpc(static_cast<OpcaoSpc>(boxOpcao->currentIndex()), resultado);
    MsgStatus();
    if (resultado.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // The models' field settings are copied first and this listing's own labels and masks set
    // afterwards, so that the latter have the last word. A model that is not found is skipped.
    for (const char *m : {"tReceber", "tPessoa"})
        if (TTabela *t = Dados().Modelo(QString::fromLatin1(m))) SQL_CopiaCampos(*t, resultado);
    if (TField *spc = resultado.FindField(QStringLiteral("SPC"))) spc->SetVisible(true);
    RotulaCampos(resultado, {{"Resp", "Código"}, {"NOME", "Nome"}, {"CPFCGC", "CPF/CNPJ"}, {"SPC", "SPC"}, {"VENCIDO", "Aberto"},
                             {"ULTPAGTO", "Últ. Pagamento"}});
    FormataCampos(resultado, {"VENCIDO"}, QStringLiteral("#,##0.00"));
    FormataCampos(resultado, {"SPC", "ULTPAGTO"}, QStringLiteral("dd/MM/yyyy"));
    SQL_Totaliza(QStringLiteral("Registro de Clientes em SPC - Opção:  ") + boxOpcao->currentText(), resultado);
}
