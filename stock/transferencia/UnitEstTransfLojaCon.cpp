/*
 * Runs the consult of transfers between branches and the screens and papers that hang from it. A
 * search builds its SQL and parameters in trf_SqlConsulta, the base class opens the result, and
 * the button handlers work on the number that selecionado() gives for it. Confirming and
 * cancelling go through the same order: check, ask, post, reload the list. The printed document is
 * fed by trf_DadosImpressao, while the label rows travel through the shared query Dados().tQry1.
 * The open items screen has its own period and filter and hands its result straight to the generic
 * print.
 */
#include "stock/transferencia/UnitEstTransfLojaCon.h"

#include "stock/dialogos/ColunasRelatEstoque.h"
#include "stock/motivos/InfoMotivo.h"
#include "stock/posting/TransferenciaFilial.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/transferencia/UnitEstTransfLoja.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "registers/labels/UnitEtiq_Avulso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

const QStringList kPosicoes = {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")};

} // namespace

// ---- consult -------------------------------------------------------------------------

TFormEstTransfLojaCon::TFormEstTransfLojaCon(QWidget *parent) : TFormConsultaPeriodoPosicao(parent, "edtCodFiltro", false)
{
    setObjectName(QStringLiteral("FormEstTransfLojaCon"));
    setWindowTitle(QStringLiteral("Transferência de Itens entre Filiais"));
    // The edit belongs to the base class, which was given its name in the constructor call above;
    // this member is a second pointer to it, so it must not be created or deleted here.
    edtCodFiltro = edtNumero();

    btnEmit = BotaoDoResultado(this, "btnEmit", QStringLiteral("Emitir"), QStringLiteral("Emissão da transferência selecionada."),
                               [this] { btnEmitClick(); });
    btnEtiq = BotaoDoResultado(this, "btnEtiq", QStringLiteral("Etiquetas"),
                               QStringLiteral("Emissão de etiquetas dos itens da transferência selecionada."), [this] { btnEtiqClick(); });
    btnConfirm = BotaoDoResultado(this, "btnConfirm", QStringLiteral("Confirmar"), QStringLiteral("Confirmar transferência selecionada."),
                                  [this] { btnConfirmClick(); });
    btnCancel = BotaoDoResultado(this, "btnCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), [this] { btnCancelClick(); });
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });
}

void TFormEstTransfLojaCon::btnPesquisarClick()
{
    // The period and the number are checked before any SQL is built. The caption passed for the
    // number is the filter currently chosen, so a message names what the user sees on the screen.
    VerificaPeriodo(edtDt1, edtDt2, {edtCodFiltro}, {boxFiltro->currentText()});
    ParametrosSql p;
    // The number counts when a filter other than the first is chosen. With index 1 and the text
    // 123 the search gets 123; with index 0 it gets 0, even if the edit still holds 123. p is
    // filled together with the text, so the two must come from the same call when they reach
    // ConsultaSQL.
    const QString sql = trf_SqlConsulta(edtDt1->Data(), edtDt2->Data(), LetraPosicao(boxPosicao->currentIndex()),
                                        boxFiltro->currentIndex() > 0 ? StrToInt2(edtCodFiltro->text()) : 0, p);
    ConsultaSQL(sql, true, p);
}

void TFormEstTransfLojaCon::tQryAfterOpen()
{
    // The base class goes first, then the field properties come from the table model, and the two
    // captions are set last so that the copy cannot replace them. Without the model the copy is
    // skipped and the captions are still set.
    TFormConsultaModulos::tQryAfterOpen();
    if (TTabela *m = Dados().Modelo(QStringLiteral("tTrFil"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"FILIAL", "Filial"}, {"MOTIVO", "Motivo"}});
}

void TFormEstTransfLojaCon::btnF5Click() { AbrirForm<TFormEstTransfLoja>(0, true); }

// The number picks the mode of the screen: 0, as in btnF5Click, opens it for a new transfer, and
// the selected number opens that transfer for viewing.
void TFormEstTransfLojaCon::btnF6Click() { AbrirForm<TFormEstTransfLoja>(selecionado(), true); }

void TFormEstTransfLojaCon::btnEmitClick() { RelatSimples(selecionado()); }

void TFormEstTransfLojaCon::btnEtiqClick() { etiq(selecionado(), QStringLiteral("TF")); }

void TFormEstTransfLojaCon::btnConfirmClick()
{
    // The number is read once and kept, so the check, the question and the posting all refer to
    // the same transfer. The check comes before the question, so the user is not asked about a
    // transfer that it refuses.
    const int numero = selecionado();
    trf_ChecaConfirmacao(numero);
    if (!pergunta(QStringLiteral("Confirma finalização?"))) return;
    trf_Confirma(numero);
    refreshInterno();
}

void TFormEstTransfLojaCon::btnCancelClick()
{
    const int numero = selecionado();
    trf_ChecaCancelamento(numero);
    // The reason is not returned here: it is read from the shared InfoMotivo() right after the
    // request. Nothing is tested between the two calls, so what keeps trf_Cancela from running is
    // an abort inside SolicitaMotivo. Keep them together, with no other request for a reason in
    // between.
    SolicitaMotivo(numero, QStringLiteral("TR_FIL"));
    trf_Cancela(numero, InfoMotivo().Motivo);
    refreshInterno();
}

void TFormEstTransfLojaCon::RelatSimples(int numero)
{
    // Both queries are declared before the report and so are destroyed after it. The report works
    // on itens by reference while the preview is shown, which is why they cannot be moved to a
    // shorter scope. An empty header ends the method with no preview and no message.
    TQuery cab, itens;
    trf_DadosImpressao(numero, cab, itens);
    if (cab.IsEmpty()) return;
    TFormEstTransfLojaRelat01 r(numero, cab, itens);
    r.Visualizar();
}

void TFormEstTransfLojaCon::etiq(int numero, const QString &movto)
{
    ParametrosSql p;
    // This is the query shared through Dados(), not a local one: the label form below receives the
    // tag and the number, while the rows stay in tQry1. It is closed first because an earlier use
    // may have left it open, and it must not be reused until the form is closed.
    TQuery &q = Dados().tQry1;
    q.Close();
    SQL_Consulta(trf_SqlEtiquetas(numero, movto, p), p, &q, 60);
    TFormEtiq_Avulso f(TFormPadrao::JanelaPrincipal());
    // "TF" gives 35 and any other kind gives 36, which is how "TR" from the stock-point consult
    // arrives. A third kind would need its own case here.
    f.SetTag(movto == QLatin1String("TF") ? 35 : 36);
    f.SetDocumento(numero);
    Dialogos::Executa(f);
}

// ---- transfer document ----------------------------------------------------------------

TFormEstTransfLojaRelat01::TFormEstTransfLojaRelat01(int numero, const TDataSet &cab, TDataSet &itens)
{
    // Just "E" reads as an entry; any other content, blank included, prints as "Saída".
    const QString op = cab.FieldByName(QStringLiteral("OP")).AsString().trimmed() == QLatin1String("E") ? QStringLiteral("Entrada")
                                                                                                      : QStringLiteral("Saída");
    // The number is padded to four digits and not cut: 57 prints as 0057 and 12345 stays whole.
    // Branch, requester and remarks are joined with + after the arg calls, so a "%2" typed in the
    // remarks is printed as typed and not taken for a placeholder.
    SetTitulo(QStringLiteral("Transferência do Estoque entre Filiais nº %1 em %2 :: Operação: %3")
                  .arg(numero, 4, 10, QLatin1Char('0'))
                  .arg(QLocale().toString(cab.FieldByName(QStringLiteral("EMISSAO")).AsDateTime().date(), QStringLiteral("dd/MM/yyyy")), op) +
              QStringLiteral("\nFilial: ") + cab.FieldByName(QStringLiteral("FILIAL")).AsString().trimmed() +
              QStringLiteral("\nRequerente: ") + cab.FieldByName(QStringLiteral("REQUERENTE")).AsString().trimmed() +
              QStringLiteral("\nObs.: ") + cab.FieldByName(QStringLiteral("OBS")).AsString().trimmed());
    // The caption of the auxiliary code can be renamed in the product table's model; the fixed
    // text serves when there is no model or its label is blank.
    QString aux = QStringLiteral("Cód.Aux.1");
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) {
        const QString rotulo = m->Propriedades(QStringLiteral("CODAUX1")).displayLabel.trimmed();
        if (!rotulo.isEmpty()) aux = rotulo;
    }
    // The column table takes plain char pointers, so the bytes need an owner that lives through
    // the call below.
    const QByteArray auxUtf8 = aux.toUtf8();
    // The two numbers are the left edge and the width, with 1 left between columns: Código covers
    // 0 to 14, Descrição starts at 15 and ends at 77, Un. starts at 78. The last column ends at
    // 170 + 20 = 190, so widening one means moving those after it.
    ColunasRelatEstoque(*this, {{"Codigo", "Código", "CODIGO", 0, 14},
                                {"Nome", "Descrição", "NOME", 15, 62},
                                {"Un", "Un.", "UN", 78, 8},
                                {"Ean", "Cód. Barras", "EAN", 87, 26},
                                {"CodAux", auxUtf8.constData(), "CODAUX1", 114, 18},
                                {"Fornecedor", "Fornecedor/Fabricante", "FORNECEDOR", 133, 36},
                                {"Quant", "Quantidade", "QUANT", 170, 20, "###,###,##0.000"}});
    // The total starts at 160 and is 30 wide, wider than its column to hold larger numbers, yet it
    // ends at the same 190 and so lines up with the quantities.
    SomaRelatEstoque(*this, bndSumario, QStringLiteral("GeralQuant"), QStringLiteral("QUANT"), 160, 30, QStringLiteral("###,###,##0.000"));
    Adiciona(bndSumario, QStringLiteral("lblRegistros"), TipoControleRelat::Rotulo,
             QString::number(itens.RecordCount()) + QStringLiteral(" Registro(s)."), QRectF(0, 0.5, 60, 4));
    const char *caixas[] = {"ESTOQUISTA", "RECEPTOR"};
    // The two signature boxes start at 0 and 95 and are 90 wide, which leaves 5 between them. The
    // index goes into the control names to keep them distinct.
    for (int i = 0; i < 2; ++i) {
        const double x = i * 95;
        Adiciona(bndSumario, QStringLiteral("lblAss%1").arg(i), TipoControleRelat::Rotulo, QString::fromLatin1(caixas[i]),
                 QRectF(x, 12, 90, 4.5))
            .fonte = RelFontePadrao(8, true);
        Adiciona(bndSumario, QStringLiteral("lblDataHora%1").arg(i), TipoControleRelat::Rotulo, QStringLiteral("Data/Hora"),
                 QRectF(x, 22, 20, 4.5));
        Adiciona(bndSumario, QStringLiteral("lblLinhas%1").arg(i), TipoControleRelat::Rotulo, QStringLiteral("____/____/____   ____:____"),
                 QRectF(x + 21, 22, 60, 4.5));
    }
    SetDataSet(itens);
}

// ---- open items ----------------------------------------------------------------------

TFormEstTransfLojaItensAb::TFormEstTransfLojaItensAb(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstTransfLojaItensAb"));
    setWindowTitle(QStringLiteral("Transferência entre Filiais"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Relação dos Itens não Confirmados."), pnlCampos()));
    LinhaDePeriodo(f, pnlCampos(), edtDt1, edtDt2);
    // The position in this list is what ProcessarRelat passes to trf_ItensAbertos (0 none, 1
    // group, 2 subgroup, 3 description), so the order is part of the query's contract.
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Filtro:"), boxOp);
    auto *cod = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtNomeCod = NovoEdit(pnlCampos(), "edtNomeCod");
    edtNomeCod->setReadOnly(true);
    edtNomeCod->setFocusPolicy(Qt::NoFocus);
    edtDescricao = NovoEdit(pnlCampos(), "edtDescricao", 40);
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNomeCod, 1);
    cod->addWidget(edtDescricao, 1);
    lblFiltro = NovoRotulo(pnlCampos(), "lblFiltro");
    f->addRow(lblFiltro, cod);
    // The helper keeps pointers to the five controls, so it is filled after all of them exist and
    // before Liga connects them.
    filtro_ = {boxOp, lblFiltro, edtCodigo, edtNomeCod, edtDescricao};
    filtro_.Liga();
}

void TFormEstTransfLojaItensAb::FormShow()
{
    TFormConfRelat2::FormShow();
    boxOp->setCurrentIndex(0);
    // Called by hand because setCurrentIndex(0) emits no signal when the list is already at 0, and
    // the controls would then keep the state they had.
    filtro_.Mostra();
}

void TFormEstTransfLojaItensAb::ProcessarRelat()
{
    VerificaPeriodo(edtDt1, edtDt2);
    MsgStatus(QStringLiteral("Aguarde..."));
    trf_ItensAbertos(edtDt1->Data(), edtDt2->Data(), boxOp->currentIndex(), StrToInt2(edtCodigo->text()), edtDescricao->text().trimmed(), tQry);
    MsgStatus(QStringLiteral("Finalizando..."));
    // Captions and the mask are set after the copy from the product model, so the three columns
    // keep the texts and format given here.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"QUANT", "Quantidade"}});
    FormataCampos(tQry, {"QUANT"}, QStringLiteral("###,###,##0.000"));
    MsgStatus();
    TFormConsultaModulos::Imprime(QStringLiteral("Itens Pendentes de Confirmação em Transferência entre Filiais.\nPeríodo: ") +
                                      edtDt1->text() + QStringLiteral(" a ") + edtDt2->text() + QStringLiteral(" :: Filtro: ") +
                                      boxOp->currentText() + QLatin1Char(' ') + edtCodigo->text().trimmed() + QLatin1Char(' ') +
                                      edtNomeCod->text().trimmed() + QLatin1Char(' ') + edtDescricao->text().trimmed(),
                                  tQry);
}
