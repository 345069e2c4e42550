/*
 * Searches collection slips by period, position and one optional filter, and acts on the result:
 * cancel a slip, reprint it, generate a remittance file or withdraw a remittance. The filter list
 * decides which input fields are visible, and the search turns them into a tFiltroBoletos from
 * which SqlConsultaBoletos builds the query. The action buttons stay hidden until a search has
 * run, and their handlers read the open result in tQry. Actions that change data finish by
 * refreshing that result.
 */
#include "finance/UnitFinancBoletoCobCon.h"

#include "finance/UnitFinancBoletoCobReg.h"
#include "finance/rotinas/CobrancaBancaria.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "finance/management/ControlesGr.h"
#include "finance/rotinas/UnitBoleto.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>


namespace {
// The values are the item positions of cbxFiltro, compared directly with currentIndex(), so both
// must keep the same order: "Banco" is item 6 and fBanco is 6. The index also goes into
// tFiltroBoletos, so reordering affects the query as well.
enum Filtro { fNenhum, fSacado, fDigitavel, fBarras, fNossoNumero, fRemessa, fBanco, fValor };
}

TFormFinancBoletoCobCon::TFormFinancBoletoCobCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancBoletoCobCon"));
    setWindowTitle(QStringLiteral("Boletos de Cobrança"));
    SetExibeF5(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    cbxPeriodo = NovaLista(p, "cbxPeriodo", {QStringLiteral("Vencimento"), QStringLiteral("Emissão")});
    cbxPosicao = NovaLista(p, "cbxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Fechado"),
                                             QStringLiteral("Cancelado"), QStringLiteral("Sem Remessa")});
    cbxFiltro = NovaLista(p, "cbxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Sacado"), QStringLiteral("Linha Digitável"),
                                           QStringLiteral("Cód. Barras"), QStringLiteral("Nosso Número"), QStringLiteral("Remessa"),
                                           QStringLiteral("Banco"), QStringLiteral("Valor")});
    lblCodigo = NovoRotulo(p, "lblCodigo", QStringLiteral("Código:"));
    edtCodigo = NovoEditDigitos(p, "edtCodigo", 6);
    lblNome = NovoPainel(p, "lblNome", 200);
    edtTexto = NovoEdit(p, "edtTexto", 47);
    edtValor1 = NovoControle<TEditNum>(p, "edtValor1");
    edtValor2 = NovoControle<TEditNum>(p, "edtValor2");
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                           {QStringLiteral("Período:"), {cbxPeriodo}},
                           {QStringLiteral("Posição:"), {cbxPosicao}},
                           {QStringLiteral("Filtro:"), {cbxFiltro}}});
    g->addWidget(lblCodigo, 1, 0);
    g->addWidget(edtCodigo, 1, 1);
    g->addWidget(lblNome, 1, 2, 1, 3);
    // Shares the cells of edtCodigo and lblNome. This works because cbxFiltroChange never shows
    // the text field together with either of them.
    g->addWidget(edtTexto, 1, 1, 1, 4);
    g->addWidget(edtValor1, 1, 5);
    g->addWidget(edtValor2, 1, 6);
    g->addWidget(btnPesquisar, 1, 8);
    lblCodigo->setBuddy(edtCodigo);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnPesquisarClick(); }); });
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] { cbxFiltroChange(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    if (auto *f5 = Controle<QPushButton>("btnF5"))
        connect(f5, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { AbrirForm<TFormFinancBoletoCobReg>(1); }); });

    btnCancelaBoleto = NovoBotaoProtegido(this, "btnCancelaBoleto", QStringLiteral("Cancelar Boleto"), [this] { btnCancelaBoletoClick(); });
    btnReimprime = NovoBotaoProtegido(this, "btnReimprime", QStringLiteral("Re-imprimir"), [this] { btnReimprimeClick(); });
    btnReimprime->setToolTip(QStringLiteral("Re-imprime o boleto selecionado."));
    btnRemessa = NovoBotaoProtegido(this, "btnRemessa", QStringLiteral("Gerar arquivo de remessa"), [this] { btnRemessaClick(); });
    btnCancelaRemessa = NovoBotaoProtegido(this, "btnCancelaRemessa", QStringLiteral("Cancela Remessa Gerada"), [this] { btnCancelaRemessaClick(); });
    QLayout *nav = Controle("toolBar_Nav")->layout();
    for (QPushButton *b : {btnCancelaBoleto, btnReimprime, btnRemessa, btnCancelaRemessa}) nav->addWidget(b);
    // The column argument is ignored, so a cancelled or closed slip is coloured across its whole
    // row. The position is trimmed first, since a padded "C " would not match. Other positions
    // return an unset colour.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        const QString pos = ds.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
        if (pos == QLatin1String("C")) return QColor(Qt::red);
        if (pos == QLatin1String("F")) return QColor(Qt::blue);
        return QColor();
    });
    // The list was filled before its signal was connected, so the first state of the filter fields
    // has to be set by hand.
    cbxFiltroChange();
    novo();
}

// Hides the actions until btnPesquisarClick shows them again. The null checks allow a call while a
// button has not been created yet.
void TFormFinancBoletoCobCon::novo()
{
    for (QPushButton *b : {btnCancelaBoleto, btnReimprime, btnRemessa, btnCancelaRemessa})
        if (b) b->setVisible(false);
}

// Clears the inputs as well as switching them, because filtro() copies all of them whatever the
// filter is. Without that, a customer code typed under "Sacado" would still be sent along after
// changing to "Valor".
void TFormFinancBoletoCobCon::cbxFiltroChange()
{
    const int f = cbxFiltro->currentIndex();
    lblCodigo->setText(f == fNenhum ? QStringLiteral("Código:") : cbxFiltro->currentText() + QStringLiteral(":"));
    edtCodigo->clear();
    edtTexto->clear();
    lblNome->clear();
    edtValor1->SetValor(Currency());
    edtValor2->SetValor(Currency());
    edtCodigo->setVisible(f == fSacado || f == fRemessa || f == fBanco);
    lblNome->setVisible(f == fSacado || f == fBanco);
    edtTexto->setVisible(f == fDigitavel || f == fBarras || f == fNossoNumero);
    edtValor1->setVisible(f == fValor);
    edtValor2->setVisible(f == fValor);
    lblCodigo->setVisible(f != fNenhum);
}

// Only customers and banks have a name to show; a remittance number uses the same field but is not
// looked up.
void TFormFinancBoletoCobCon::edtCodigoExit()
{
    const int f = cbxFiltro->currentIndex();
    const int c = StrToInt2(edtCodigo->text());
    if (f == fSacado) lblNome->setText(NomeCadastroFinanc(QStringLiteral("cliente"), c));
    if (f == fBanco) lblNome->setText(NomeCadastroFinanc(QStringLiteral("chpagb"), c));
}

void TFormFinancBoletoCobCon::filtro(tFiltroBoletos &f) const
{
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    // Item 1 is "Emissão"; item 0 searches by due date.
    f.porEmissao = cbxPeriodo->currentIndex() == 1;
    f.posicao = cbxPosicao->currentIndex();
    f.filtro = cbxFiltro->currentIndex();
    f.codigo = StrToInt2(edtCodigo->text());
    f.texto = edtTexto->text();
    f.v1 = edtValor1->Valor();
    f.v2 = edtValor2->Valor();
    f.multiAnalise = !FiltraFilialAtual();   // every branch, when not restricted
    f.filial = SessaoAtual().codFilial;
}

void TFormFinancBoletoCobCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    const int fi = cbxFiltro->currentIndex();
    // The dates are needed in every search, the code or text only when the chosen filter uses it.
    // The two value limits are not checked here.
    if (fi == fSacado || fi == fRemessa || fi == fBanco) VerificaEdits({edtCodigo}, {cbxFiltro->currentText()});
    if (fi == fDigitavel || fi == fBarras || fi == fNossoNumero) VerificaEdits({edtTexto}, {cbxFiltro->currentText()});
    tFiltroBoletos f;
    filtro(f);
    QList<QPair<QString, QVariant>> p;
    // SqlConsultaBoletos also fills `p` with the values for the SQL's parameters, so the two must
    // reach ConsultaSQL together.
    const QString sql = SqlConsultaBoletos(f, p);
    SetTituloRelatorio(TituloRelatorio());
    SetCamposTotais(QStringLiteral("VALOR"));
    SetCamposOcultos(QStringLiteral("Operador"));
    ConsultaSQL(sql, true, p);
    // Cancelling depends on the user's access right; the other three actions appear after any
    // search.
    btnCancelaBoleto->setVisible(AcessoPermitido(QStringLiteral("nFinancCancelaBoleto")));
    for (QPushButton *b : {btnReimprime, btnRemessa, btnCancelaRemessa}) b->setVisible(true);
}

// Describes the search in two lines, period first. With customer 15 the second line reads
// "Posição: Aberto | Filtro: Sacado - 15 :: " followed by the name; with no filter it ends at
// "Filtro: Nenhum". The name is taken from lblNome, which edtCodigoExit fills when the code field
// is left.
QString TFormFinancBoletoCobCon::TituloRelatorio() const
{
    QString t = QStringLiteral("Relação de Boletos de Cobrança entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n") +
                QStringLiteral("Posição: ") + cbxPosicao->currentText() + QStringLiteral(" | ") + QStringLiteral("Filtro: ") +
                cbxFiltro->currentText();
    const int f = cbxFiltro->currentIndex();
    if (f == fSacado || f == fBanco) t += QStringLiteral(" - ") + edtCodigo->text().trimmed() + QStringLiteral(" :: ") + lblNome->text();
    else if (f == fRemessa) t += QStringLiteral(" - ") + edtCodigo->text().trimmed();
    else if (f == fValor) t += QStringLiteral(" - ") + CurrToStr2(edtValor1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtValor2->Valor());
    else if (f != fNenhum) t += QStringLiteral(" - ") + edtTexto->text().trimmed();
    return t;
}

void TFormFinancBoletoCobCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"CODRECEBER", "Código"}, {"posicao", "Posição"}, {"emissao", "Emissão"}, {"vencto", "Vencimento"},
                        {"resp", "Cliente"}, {"nome", "Nome"}, {"cpfcgc", "CPF/CNPJ"}, {"valor", "Valor"}, {"valorab", "Valor Aberto"},
                        {"nossoNum", "Nosso Número"}, {"DTREMESSA", "Dt. Remessa"}, {"digitavel", "Linha Digitável"},
                        {"barras", "Cód. Barras"}});
    FormataCampos(tQry, {"valor", "valorab"}, QStringLiteral("#,##0.00"));
    // Hidden from view but still in the dataset, because btnReimprimeClick reads the bank code
    // from it.
    OcultaCampos(tQry, {"codbanco"});
}

void TFormFinancBoletoCobCon::btnCancelaBoletoClick()
{
    if (!EmResultado() || tQry.IsEmpty()) return;
    if (!pergunta(QStringLiteral("Confirma o cancelamento do registro do boleto?"))) return;
    CancelarBoleto(tQry.FieldByName(QStringLiteral("CODRECEBER")).AsInteger(), tQry.FieldByName(QStringLiteral("nossoNum")).AsString());
    // Runs the search again so the slip's new position and row colour show up.
    refreshInterno();
}

void TFormFinancBoletoCobCon::btnReimprimeClick()
{
    if (!EmResultado() || tQry.IsEmpty()) return;
    ReimprimirBoleto(tQry.FieldByName(QStringLiteral("nossoNum")).AsString(),
                     QString::number(tQry.FieldByName(QStringLiteral("codbanco")).AsInteger()));
}

void TFormFinancBoletoCobCon::btnRemessaClick()
{
    if (!EmResultado()) return;
    // GerarRemessaBoletos below takes the bank from edtCodigo, and that field holds a bank code
    // only under the "Banco" filter, so the check is told whether that filter is set.
    ConfereRemessa(cbxFiltro->currentIndex() == fBanco, SessaoAtual().multiAnalise);
    if (!pergunta(QStringLiteral("Confirma geração do arquivo de remessa?"))) return;
    QStringList nossos;
    // Goes through the whole result, not just the selected row, and skips slips that already have
    // a remittance or are cancelled. Of five rows, two with a remittance and one in position "C",
    // two numbers are collected.
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        if (!tQry.FieldByName(QStringLiteral("Remessa")).IsNull()) continue;
        if (tQry.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C")) continue;
        nossos << tQry.FieldByName(QStringLiteral("nossoNum")).AsString().trimmed();
    }
    const tRemessaGerada r = GerarRemessaBoletos(StrToInt2(edtCodigo->text()), nossos, SessaoAtual().codFilial);
    // An empty file name means no file was produced, so there is no success message, folder or
    // refresh.
    if (r.arquivo.isEmpty()) return;
    Alo(QStringLiteral("O arquivo foi gerado com sucesso.\r") + r.arquivo);
    AbrePastaRemessa(PastaRemessa(SessaoAtual().codFilial));
    refreshInterno();
}

// The selected row only supplies the remittance number and the bank. The slip's own number is not
// passed on, so the request concerns the remittance rather than this one slip.
void TFormFinancBoletoCobCon::btnCancelaRemessaClick()
{
    if (!EmResultado() || tQry.IsEmpty()) return;
    const int remessa = tQry.FieldByName(QStringLiteral("Remessa")).AsInteger();
    if (tQry.FieldByName(QStringLiteral("Remessa")).IsNull() || remessa <= 0)
        Aviso(QStringLiteral("Não há registro de remessa enviada para este boleto."));
    const QString banco = tQry.FieldByName(QStringLiteral("Banco")).AsString();
    // The bank column starts with its code, ended by a dot: in "12.Name" the dot is at index 2,
    // left(2) gives "12" and the code is 12. Without a dot, indexOf gives -1 and left(-1) returns
    // the whole text. A false result leaves the list as it is.
    if (!RetirarRemessa(remessa, StrToInt2(banco.left(banco.indexOf(QLatin1Char('.')))))) return;
    refreshInterno();
}
