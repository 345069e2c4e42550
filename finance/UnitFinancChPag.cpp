/*
 * Enters cheques payable and consults those on record. In the entry form the linked documents
 * gather in anexos_, from which the grid and the linked total are both redrawn, and only
 * ProcessarRelat passes the cheque and that list to LancaChequePagar, after which NovoLancamento
 * prepares the next one. Account codes are resolved when their box is left, and the result waits
 * in grConta_. The consult form works the other way round: its boxes become a filter, the query
 * lands in tQry, and both the column setup and the list of linked records read from there.
 */
#include "finance/UnitFinancChPag.h"

#include "finance/rotinas/DadosCheques.h"

#include "finance/management/ControlesGr.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using gerencial::AoSair;
using gerencial::EditConta;
using gerencial::EditDigitos;

namespace {

// Makes a label that lookups fill in later. The minimum width keeps its place in the row while it
// is still empty.
QLabel *rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    return l;
}

// An invalid date needs no test here, as QDate gives an empty text for it.
QString textoData(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// ---- entry ----

TFormFinancChPagLancto::TFormFinancChPagLancto(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancChPagLancto"));
    setWindowTitle(QStringLiteral("Contas a Pagar - Cheque"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(NovoTitulo(p, "", QStringLiteral("Lançamento avulso de Cheques.")));
    auto *g = new QGridLayout();
    lay->addLayout(g);
    edtBanco = EditDigitos(p, "edtBanco", 4);
    lblNomeBanco = rotulo(p, "lblNomeBanco");
    lblNumBanco = rotulo(p, "lblNumBanco");
    lblAgencia = rotulo(p, "lblAgencia");
    lblConta = rotulo(p, "lblConta");
    edtNumero = EditDigitos(p, "edtNumero", 6);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtVencto = NovoControle<TEditDate>(p, "edtVencto");
    edtValor = NovoEditNum(p, "edtValor", 2);
    pnlVinculado = rotulo(p, "pnlVinculado");
    edtPortador = EditDigitos(p, "edtPortador", 4);
    lblNomePortador = rotulo(p, "lblNomePortador");
    edtResp = EditDigitos(p, "edtResp", 6);
    lblNomeResp = rotulo(p, "lblNomeResp");
    edtObs = NovoEdit(p, "edtObs", 40);
    edtGrConta = EditConta(p, "edtGrConta");
    lblNomeConta = rotulo(p, "lblNomeConta");
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Banco:"), {edtBanco, lblNomeBanco}, 3}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Número:"), {lblNumBanco}}, {QStringLiteral("Agência:"), {lblAgencia}},
                           {QStringLiteral("Conta:"), {lblConta}}});
    LinhaDeGrade(g, p, 2, {{QStringLiteral("Nº Cheque:"), {edtNumero}}, {QStringLiteral("Emissão:"), {edtEmissao}},
                           {QStringLiteral("Vencimento:"), {edtVencto}}});
    LinhaDeGrade(g, p, 3, {{QStringLiteral("Valor:"), {edtValor, pnlVinculado}, 2}});
    LinhaDeGrade(g, p, 4, {{QStringLiteral("Portador:"), {edtPortador, lblNomePortador}, 4}});
    LinhaDeGrade(g, p, 5, {{QStringLiteral("Fornecedor:"), {edtResp, lblNomeResp}, 4}});
    LinhaDeGrade(g, p, 6, {{QStringLiteral("Observação:"), {edtObs}, 5}});
    LinhaDeGrade(g, p, 7, {{QStringLiteral("Conta Gerencial:"), {edtGrConta, lblNomeConta}, 4}});

    auto *box = new QGroupBox(QStringLiteral("Vínculo do cheque em demais Documentos a Pagar"), p);
    auto *bl = new QGridLayout(box);
    auto *aviso = new QLabel(QStringLiteral("Se estiver emitindo um cheque para quitação de títulos lançados no Contas a Pagar, "
                                            "poderá vinculá-los a este lançamento, tornado os documentos inativos e anexados ao cheque."),
                             box);
    aviso->setWordWrap(true);
    bl->addWidget(aviso, 0, 0, 1, 6);
    edtDoctoAnexo = NovoEdit(box, "edtDoctoAnexo");
    // Two letters, a hyphen and six digits, with letters turned into capitals. The hyphen belongs
    // to the mask and is part of text() even when nothing was typed, which is why btnAnexarClick
    // tests the length and not for an empty text.
    edtDoctoAnexo->setInputMask(QStringLiteral(">AA-999999;_"));
    edtParcAnexo = NovoEdit(box, "edtParcAnexo", 2);
    edtCredor = EditDigitos(box, "edtCredor", 6);
    lblNomeCredor = rotulo(box, "lblNomeCredor");
    lblVenctoAnexo = rotulo(box, "lblVenctoAnexo");
    lblValorAnexo = rotulo(box, "lblValorAnexo");
    LinhaDeGrade(bl, box, 1, {{QStringLiteral("Documento:"), {edtDoctoAnexo}}, {QStringLiteral("Parc.:"), {edtParcAnexo}}});
    LinhaDeGrade(bl, box, 2, {{QStringLiteral("Credor:"), {edtCredor, lblNomeCredor}, 4}});
    LinhaDeGrade(bl, box, 3, {{QStringLiteral("Vencimento:"), {lblVenctoAnexo}}, {QStringLiteral("Valor:"), {lblValorAnexo}}});
    bl->addWidget(NovoBotaoProtegido(box, "btnAnexar", QStringLiteral("Anexar"), [this] { btnAnexarClick(); }), 4, 0);
    bl->addWidget(NovoBotaoProtegido(box, "btnPesquisarPagar", QStringLiteral("Pesquisar em Contas a Pagar..."),
                        [this] { btnPesquisarPagarClick(); }),
                  4, 1, 1, 2);
    bl->addWidget(NovoBotaoProtegido(box, "btnApagarAnexo", QStringLiteral("Apagar documento vinculado."), [this] { btnApagarAnexoClick(); }),
                  4, 3, 1, 2);
    grdAnexos = NovoControle<tGrade>(box, "grdAnexos");
    // The two "Código" columns differ: the first is the code of the linked document, the second
    // that of its creditor.
    grdAnexos->SetColunas({QStringLiteral("Código"), QStringLiteral("Documento"), QStringLiteral("Parc."), QStringLiteral("Código"),
                           QStringLiteral("Nome"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    bl->addWidget(grdAnexos, 5, 0, 1, 6);
    lay->addWidget(box, 1);

    AoSair(edtBanco, [this] { edtBancoExit(); });
    AoSair(edtPortador, [this] { lblNomePortador->setText(NomeCadastroFinanc(QStringLiteral("portador"), edtPortador->text().toInt())); });
    // Supplier and creditor are both looked up in the "cliente" register.
    AoSair(edtResp, [this] { lblNomeResp->setText(NomeCadastroFinanc(QStringLiteral("cliente"), edtResp->text().toInt())); });
    AoSair(edtCredor, [this] { lblNomeCredor->setText(NomeCadastroFinanc(QStringLiteral("cliente"), edtCredor->text().toInt())); });
    AoSair(edtGrConta, [this] { edtGrContaExit(); });
}

// The base form is shown first, so the default bearer set by NovoLancamento is the last thing
// written.
void TFormFinancChPagLancto::FormShow()
{
    TFormConfRelat2::FormShow();
    NovoLancamento();
}

// Prepares the form for another cheque, on show and again after each saved one. The bank, the
// dates and the value are not touched here, so a run of similar cheques needs only the new data.
void TFormFinancChPagLancto::NovoLancamento()
{
    anexos_.clear();
    // The grid and the linked total are drawn from anexos_, so they must be redrawn after the list
    // is emptied or they would show the last cheque's links.
    mostraAnexos();
    for (QLabel *l : {lblNomePortador, lblNomeResp, lblNomeConta, lblNomeCredor, lblVenctoAnexo, lblValorAnexo}) l->clear();
    edtObs->clear();
    edtNumero->clear();
    edtGrConta->clear();
    // Goes with the cleared account box; otherwise the next cheque would be posted to the previous
    // account.
    grConta_ = 0;
    // The default bearer comes from the settings. With a value of 0 or less the box stays empty,
    // and ProcessarRelat then asks for a bearer.
    const int port = tConfig::Inteiro(QStringLiteral("PORTCH"));
    edtPortador->setText(port > 0 ? QString::number(port) : QString());
    lblNomePortador->setText(NomeCadastroFinanc(QStringLiteral("portador"), port));
}

// Shows the data of the bank account typed. The labels are rewritten before the check, so the
// message for an unknown code does not appear beside the previous bank's data.
void TFormFinancChPagLancto::edtBancoExit()
{
    TQuery q;
    fin_ContaBancaria(edtBanco->text().toInt(), q);
    lblNomeBanco->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    lblNumBanco->setText(q.FieldByName(QStringLiteral("nbanco")).AsString().trimmed());
    lblAgencia->setText(q.FieldByName(QStringLiteral("agencia")).AsString().trimmed());
    lblConta->setText(q.FieldByName(QStringLiteral("conta")).AsString().trimmed());
    // Leaving the box empty is not an error and brings no message; a bank is only demanded on
    // saving.
    if (q.IsEmpty() && !edtBanco->text().trimmed().isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
}

// Turns the account typed into the code kept in grConta_. It is reset first, so an empty, unknown
// or all-zero account leaves 0 there and never the code of an earlier one.
void TFormFinancChPagLancto::edtGrContaExit()
{
    grConta_ = 0;
    lblNomeConta->clear();
    const QString conta = gerencial::ContaDigitada(edtGrConta);
    if (conta.isEmpty()) return;
    // The all-zero account is accepted without a lookup. It gets its own label, but reaches the
    // cheque as 0, just like an empty box.
    if (conta == QLatin1String("0.00.00.00.00")) {
        lblNomeConta->setText(QStringLiteral(" Saldo para aplicação inicial."));
        return;
    }
    TQuery q;
    fin_ContaGerencialEmUso(conta, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    grConta_ = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    lblNomeConta->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

// Redraws the grid from nothing in the order of anexos_, so grid row n is entry n - 1.
// btnApagarAnexoClick depends on that match, so rows must not be added or sorted elsewhere.
void TFormFinancChPagLancto::mostraAnexos()
{
    grdAnexos->Limpar();
    for (const auto &a : anexos_)
        grdAnexos->Adicionar({QString::number(a.codigo), a.docto, a.parcela, QString::number(a.resp), a.nome, textoData(a.vencto),
                              tUtil::FormataMilhar(2, a.valor)});
    const Currency t = TotalAnexos(anexos_);
    pnlVinculado->setText(QStringLiteral("Vinculado: ") + tUtil::FormataMilhar(2, t));
    // The total is hidden while nothing is linked.
    pnlVinculado->setVisible(t > Currency());
}

// Finds the document typed, shows it, asks for confirmation and adds it to anexos_. The documents
// themselves are not changed here; the list is only used when the cheque is saved.
void TFormFinancChPagLancto::btnAnexarClick()
{
    const QString docto = edtDoctoAnexo->text().trimmed();
    // The mask's hyphen counts: an untouched box gives "-", length 1, and "AB-" gives 3, both
    // refused. "AB-1" has length 4 and goes on to the search.
    if (docto.size() < 4) {
        edtDoctoAnexo->setFocus();
        Aviso(QStringLiteral("Favor informar o campo \"Documento\"."));
    }
    VerificaEdits({edtParcAnexo, edtCredor}, {QStringLiteral("Parcela"), QStringLiteral("Credor")});
    // Clears the instalment and the labels on each way out from here on: not found, already
    // linked, answered "no" or added. It is created after the field checks, so a missing field
    // does not wipe what was typed, and it leaves the document and creditor in place for another
    // instalment.
    struct Limpa {
        TFormFinancChPagLancto *f;
        ~Limpa()
        {
            f->edtParcAnexo->clear();
            for (QLabel *l : {f->lblNomeCredor, f->lblVenctoAnexo, f->lblValorAnexo}) l->clear();
        }
    } limpa{this};
    tAnexoCheque a;
    // The labels below are filled from a, so this counts on Aviso not coming back when the search
    // fails.
    if (!BuscaAnexoCheque(docto, edtParcAnexo->text(), edtCredor->text().toInt(), a)) Aviso(QStringLiteral("Registro não encontrado."));
    // These stay visible only while the message or question is open, so the user can check the
    // document; the guard clears them when the handler ends.
    lblNomeCredor->setText(a.nome);
    lblVenctoAnexo->setText(textoData(a.vencto));
    lblValorAnexo->setText(tUtil::FormataMilhar(2, a.valor));
    // The same document linked twice would be counted twice in the total.
    for (const auto &x : anexos_)
        if (x.codigo == a.codigo) {
            Alo(QStringLiteral("Documento já lançado."));
            return;
        }
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    anexos_ << a;
    mostraAnexos();
}

// Offers the open documents payable and copies the chosen one into the boxes. It links nothing by
// itself: btnAnexarClick still has to search and confirm it.
void TFormFinancChPagLancto::btnPesquisarPagarClick()
{
    TQuery q;
    fin_PagarEmAberto(q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (!SQL_ExibeConsulta(q)) return;
    edtDoctoAnexo->setText(q.FieldByName(QStringLiteral("docto")).AsString().trimmed());
    edtParcAnexo->setText(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed());
    edtCredor->setText(QString::number(q.FieldByName(QStringLiteral("resp")).AsInteger()));
    lblNomeCredor->setText(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
}

void TFormFinancChPagLancto::btnApagarAnexoClick()
{
    if (anexos_.isEmpty()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão do registro?"))) return;
    // Row 0 is the heading, so row 2 means entry 1. With no document row selected the index falls
    // outside the list and nothing is removed.
    const int i = grdAnexos->Row() - 1;
    if (i >= 0 && i < anexos_.size()) anexos_.removeAt(i);
    mostraAnexos();
}

// Saves the cheque; in this form the base's report step does the posting. The checks run from
// required fields to duplicate to value, and nothing is stored until all have passed.
void TFormFinancChPagLancto::ProcessarRelat()
{
    VerificaEdits({edtBanco, edtNumero, edtEmissao, edtVencto, edtValor, edtPortador, edtResp},
                  {QStringLiteral("Banco"), QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                   QStringLiteral("Valor"), QStringLiteral("Portador"), QStringLiteral("Fornecedor")});
    // A cheque is recognised by bank and number together, so the same number may be used again at
    // another bank.
    if (ChequeJaLancado(edtBanco->text().toInt(), edtNumero->text().toInt())) Aviso(QStringLiteral("Cheque já lançado."));
    // A difference is allowed once confirmed. A cheque of 500.00 with 450.00 linked asks the
    // question, and so does one with nothing linked, since its value is then compared with an
    // empty total.
    if (edtValor->Valor() != TotalAnexos(anexos_)) {
        MsgStatus();
        if (!CurrentMessageSink().pergunta(QStringLiteral("Lançamento de Cheque A Pagar"),
                                           QStringLiteral("O valor do cheque é diferente do valor vinculado.\nConfirma o lançamento?"), false))
            return;
    }
    tChequePagar c;
    c.banco = edtBanco->text().toInt();
    c.numero = edtNumero->text().toInt();
    c.emissao = edtEmissao->Data();
    c.vencto = edtVencto->Data();
    c.valor = edtValor->Valor();
    c.portador = edtPortador->text().toInt();
    c.resp = edtResp->text().toInt();
    c.obs = edtObs->text().trimmed();
    // Comes from edtGrContaExit and not from the box, so it is 0 unless an account was found
    // there.
    c.grConta = grConta_;
    ultimo_ = LancaChequePagar(c, anexos_, SessaoAtual().codUsuario, SessaoAtual().codFilial);
    // Reached only when the posting did not throw; after a failure the boxes and links are still
    // there for another try.
    NovoLancamento();
}

// ---- consult ----

TFormFinancChPagConsulta::TFormFinancChPagConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancChPagConsulta"));
    setWindowTitle(QStringLiteral("Cheques"));
    SetExibeF5(true);
    // An empty result is let through by the base, and btnPesquisarClick gives the message itself.
    SetPermiteResultadoVazio(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    boxDataOp = NovaLista(p, "boxDataOp", {QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxPosicao = NovaLista(p, "boxPosicao", {QStringLiteral("Aberto"), QStringLiteral("Quitado"), QStringLiteral("Cancelado")});
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Número"), QStringLiteral("Banco"), QStringLiteral("Faixa de Valores")});
    lblFiltro = new QLabel(p);
    edtCodigo = EditDigitos(p, "edtCodigo", 6);
    lblNomeFiltro = rotulo(p, "lblNomeFiltro");
    edtV1 = NovoEditNum(p, "edtV1", 2);
    edtV2 = NovoEditNum(p, "edtV2", 2);
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Opção:"), {boxDataOp}},
                           {QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}},
                           {QStringLiteral("Posição:"), {boxPosicao}},
                           {{}, {btnPesquisar}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Filtro:"), {boxFiltro, lblFiltro, edtCodigo}}});
    g->addWidget(lblNomeFiltro, 1, 4, 1, 3);
    g->addWidget(edtV1, 1, 3);
    // The value boxes and the code box belong to different filters; boxFiltroChange shows one kind
    // at a time.
    g->addWidget(edtV2, 1, 4);
    g->setColumnStretch(8, 1);
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSair(edtCodigo, [this] {
        // Only the bank filter has a name to look up; for a cheque number the code box stands
        // alone.
        if (boxFiltro->currentIndex() == 2)
            lblNomeFiltro->setText(NomeCadastroFinanc(QStringLiteral("chpagb"), edtCodigo->text().toInt()));
    });
    // The signal fires only when the choice changes, so the first state, with the filter fields
    // hidden, has to be set by this call.
    boxFiltroChange();
    Controle<QPushButton>("btnF5")->setText(QStringLiteral("F5 - Lançamento"));
    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this,
            [this] { ExecutaProtegido([] { AbrirForm<TFormFinancChPagLancto>(); }); });
    btnVinculados = NovoBotaoProtegido(this, "btnVinculados", QStringLiteral("Vinculados"), [this] { btnVinculadosClick(); });
    btnVinculados->setToolTip(QStringLiteral("Registros vinculados."));
    // The button joins the base form's navigation bar, so it acts on the row selected in the grid.
    Controle("toolBar_Nav")->layout()->addWidget(btnVinculados);
    SetCamposTotais(QStringLiteral("valor"));
    SetCamposOcultos(QStringLiteral("emissao;banco;codigo"));
}

// Shows the fields the chosen filter needs: none for 0, the code for 1, the code and bank name for
// 2, two values for 3. Everything is cleared first, so a cheque number typed under one filter is
// not taken for a bank under the next.
void TFormFinancChPagConsulta::boxFiltroChange()
{
    const int i = boxFiltro->currentIndex();
    edtCodigo->clear();
    lblNomeFiltro->clear();
    edtV1->SetValor(Currency());
    edtV2->SetValor(Currency());
    lblFiltro->setText(boxFiltro->currentText() + QStringLiteral(":"));
    lblFiltro->setVisible(i != 0);
    edtCodigo->setVisible(i == 1 || i == 2);
    lblNomeFiltro->setVisible(i == 2);
    edtV1->setVisible(i == 3);
    edtV2->setVisible(i == 3);
}

// Builds the filter and the report title side by side, then runs the query. The index of boxFiltro
// is used as the filter number, so its items and the tests here must keep the same order.
void TFormFinancChPagConsulta::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    tFiltroChequesPagar f;
    f.porVencto = boxDataOp->currentIndex() == 1;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    static const char *posicoes[] = {"AB", "PG", "CA"};
    // Parallel to the items of boxPosicao. The bound turns -1, when nothing is selected, into 0
    // and so into AB, and keeps the index inside the array.
    f.posicao = QString::fromLatin1(posicoes[qBound(0, boxPosicao->currentIndex(), 2)]);
    f.filtro = boxFiltro->currentIndex();
    QString titulo = QStringLiteral("Relação de Cheques entre ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
                     QStringLiteral(" (") + boxDataOp->currentText() + QStringLiteral(") - Posição: ") + boxPosicao->currentText() +
                     QStringLiteral("\nFiltro: ") + boxFiltro->currentText();
    if (f.filtro == 1 || f.filtro == 2) {
        VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
        f.codigo = edtCodigo->text().toInt();
        titulo += QStringLiteral(" :: ") + edtCodigo->text();
        // For bank 12 the second title line reads "Filtro: Banco :: 12." followed by the name; for
        // a cheque number it ends after the number.
        if (f.filtro == 2) titulo += QStringLiteral(".") + lblNomeFiltro->text();
    } else if (f.filtro == 3) {
        VerificaEdits({edtV1, edtV2}, {QStringLiteral("Valor Inicial"), QStringLiteral("Valor Final")});
        f.v1 = edtV1->Valor();
        f.v2 = edtV2->Valor();
        titulo += QStringLiteral(" :: ") + tUtil::FormataMilhar(2, f.v1) + QStringLiteral(" a ") + tUtil::FormataMilhar(2, f.v2);
    }
    // The title is set before the query runs, so it describes the filter used and not boxes
    // changed later.
    SetTituloRelatorio(titulo);
    QList<QPair<QString, QVariant>> p;
    const QString sql = SqlConsultaChequesPagar(f, SessaoAtual().codFilial, p);
    ConsultaSQL(sql, true, p);
    if (tQry.IsEmpty()) MsgAlerta(QStringLiteral("Registro não encontrado."));
}

// Dresses the opened query: labels, date and money formats, hidden code. The base runs first and
// the grid is reloaded last, once the fields are set up.
void TFormFinancChPagConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"docto", "Documento"}, {"emissao", "Emissão"}, {"vencto", "Vencimento"},
                        {"fornecedor", "Fornecedor"}, {"valor", "Valor"}, {"banco", "Banco"}});
    FormataCampos(tQry, {"emissao", "vencto"}, QStringLiteral("dd/MM/yyyy"));
    FormataCampos(tQry, {"valor"}, QStringLiteral("###,###,##0.00"));
    // Hidden but still part of the query, as btnVinculadosClick needs it to find the linked
    // records.
    OcultaCampos(tQry, {"codigo"});
    dbGrid()->Recarrega();
}

void TFormFinancChPagConsulta::btnVinculadosClick()
{
    // Covers the button being used before any search and after one that found nothing. Active
    // comes first, so a query that was never opened is not asked whether it is empty.
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Read from the selected row for the title of the list, while the search itself goes by the
    // code.
    const QString docto = tQry.FieldByName(QStringLiteral("docto")).AsString().trimmed();
    TQuery q;
    VinculadosCheque(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    SQL_ExibeResultado(q, QStringLiteral("Registros vinculados ao ") + docto + QStringLiteral("."));
}
