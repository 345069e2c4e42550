/*
 * Takes in cheques the bank returned and prints the report about them. Typing a number loads one
 * cheque into the header, Incluir copies the header into both lancamento_ and the grid, and
 * processaF7 hands the whole list to Grava. The cheque's code ties these together: codigo_ holds
 * it for the header, each list entry carries it, and a hidden grid column repeats it so that a
 * deleted row can be matched with its entry. The report form shares none of this state: it turns
 * its boxes into a tFiltroChDev, runs the query and prints the rows with a total.
 */
#include "finance/UnitFinancChDev.h"

#include "finance/management/ControlesGr.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Sql.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace {
// Grid column positions. The order has to match both the headings given to SetColunas and the
// cells btnIncluirClick adds; a column inserted in one place only would shift the others and could
// make btnF3Click read the wrong cell as the code.
enum Col { cCodigo, cNumero, cTaxa, cEmissao, cVencto, cValor, cDev1, cDev2, cBanco, cAgencia, cConta, cNome, cPortador };
// An unset date becomes an empty text, so a cheque with no second return shows a blank cell.
QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

TFormFinancChDev::TFormFinancChDev(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFinancChDev"));
    setWindowTitle(QStringLiteral("Lançamento Cheque Devolvido"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtNumero = NovoEditDigitos(p, "edtNumero", 6);
    edtTaxa = NovoControle<TEditNum>(p, "edtTaxa");
    edtTaxa->SetPrefixo(QStringLiteral("R$ "));
    NovoPeriodo(p, edtDevDt1, "edtDevDt1", edtDevDt2, "edtDevDt2");
    edtPort = NovoEditDigitos(p, "edtPort", 4);
    lblPort = NovoPainel(p, "lblPort", 160);
    lblEmissao = NovoPainel(p, "lblEmissao", 80);
    lblVencto = NovoPainel(p, "lblVencto", 80);
    lblValor = NovoPainel(p, "lblValor", 90);
    lblBanco = NovoPainel(p, "lblBanco", 40);
    lblAgencia = NovoPainel(p, "lblAgencia", 50);
    lblConta = NovoPainel(p, "lblConta", 90);
    lblNome = NovoPainel(p, "lblNome", 200);
    lblPosicao = NovoPainel(p, "lblPosicao", 80);
    lblBordero = NovoPainel(p, "lblBordero", 200);
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Número:"), {edtNumero}},
                           {QStringLiteral("Taxa:"), {edtTaxa}},
                           {QStringLiteral("Data 1ª Devolução:"), {edtDevDt1}},
                           {QStringLiteral("Data 2ª Devolução:"), {edtDevDt2}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Portador:"), {edtPort, lblPort}, 2}});
    LinhaDeGrade(g, p, 2, {{QStringLiteral("Emissão:"), {lblEmissao}},
                           {QStringLiteral("Vencimento:"), {lblVencto}},
                           {QStringLiteral("Valor:"), {lblValor}},
                           {QStringLiteral("Posição:"), {lblPosicao}}});
    LinhaDeGrade(g, p, 3, {{QStringLiteral("Banco:"), {lblBanco}},
                           {QStringLiteral("Agência:"), {lblAgencia}},
                           {QStringLiteral("Conta:"), {lblConta}}});
    LinhaDeGrade(g, p, 4, {{QStringLiteral("Nome:"), {lblNome}, 3}, {QStringLiteral("Borderô:"), {lblBordero}, 3}});
    g->addWidget(btnIncluir, 1, 6);
    // The lookups run when the user leaves the box, not on each key, so a half-typed number is not
    // searched.
    AoSairProtegido(edtNumero, [this] { edtNumeroExit(); });
    AoSairProtegido(edtPort, [this] { edtPortExit(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Número"), QStringLiteral("Taxa"), QStringLiteral("Emissão"),
                        QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("1ª Devolução"), QStringLiteral("2ª Devolução"),
                        QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Nome"),
                        QStringLiteral("Portador")});
    // The code is of no use on screen, but btnF3Click reads it back from this column, so the
    // column is hidden and not left out.
    grid()->setColumnHidden(cCodigo, true);
}

// The list is emptied on each show, so entries left from an earlier use of the form cannot be
// saved with the new ones.
void TFormFinancChDev::FormShow()
{
    TFormRegLancto::FormShow();
    lancamento_.cheques.clear();
    limpaCabecalho();
}

// Puts the header back to "no cheque loaded". codigo_ at 0 is what marks that state for
// btnIncluirClick.
void TFormFinancChDev::limpaCabecalho()
{
    codigo_ = 0;
    posicao_.clear();
    edtNumero->clear();
    edtPort->clear();
    edtTaxa->SetValor(Currency());
    for (TEditDate *d : {edtDevDt1, edtDevDt2}) {
        d->Limpa();
        // edtNumeroExit locks a date that is already recorded; without this the lock would carry
        // over to the next cheque.
        d->setEnabled(true);
    }
    for (QLabel *l : {lblPort, lblEmissao, lblVencto, lblValor, lblBanco, lblAgencia, lblConta, lblNome, lblPosicao, lblBordero}) l->clear();
}

// Loads the header from the number typed. codigo_ is reset first and set only once a record has
// been chosen, so each early way out leaves it at 0 and btnIncluirClick can tell that nothing is
// loaded.
void TFormFinancChDev::edtNumeroExit()
{
    // the header shows the cheque of the number typed, or none: a number
    // not found must not leave the previous cheque to be added under it
    codigo_ = 0;
    posicao_.clear();
    for (QLabel *l : {lblEmissao, lblVencto, lblValor, lblBanco, lblAgencia, lblConta, lblNome, lblPosicao, lblBordero}) l->clear();
    const int numero = StrToInt2(edtNumero->text());
    if (numero == 0) return;
    TQuery q;
    PesquisaChequeDevolvido(numero, SessaoAtual().codFilial, &q);
    // The lines below read the record's fields at once, so they count on Aviso not coming back
    // when there is no record.
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // One number can belong to several cheques. The user then picks one, and the fields are read
    // from the row the query stands on afterwards; giving up the list leaves codigo_ at 0.
    if (q.RecordCount() > 1 && !SQL_ExibeConsulta(q, QStringLiteral("Selecione o cheque devolvido"))) return;
    auto f = [&](const char *n) -> const TField & { return q.FieldByName(QString::fromLatin1(n)); };
    codigo_ = f("codigo").AsInteger();
    posicao_ = f("posicao").AsString().trimmed();
    lblEmissao->setText(textoData(f("emissao").AsDate()));
    lblVencto->setText(textoData(f("vencto").AsDate()));
    lblValor->setText(CurrToStr2(f("valor").AsCurrency()));
    // Pads the bank to three digits: 1 is shown as 001, while 237 stays 237.
    lblBanco->setText(QStringLiteral("%1").arg(f("banco").AsInteger(), 3, 10, QLatin1Char('0')));
    lblAgencia->setText(f("agencia").AsString().trimmed());
    lblConta->setText(f("conta").AsString().trimmed());
    lblNome->setText(f("nome").AsString().trimmed());
    lblPosicao->setText(TextoPosicaoFinanc(posicao_));
    lblBordero->setText(TextoBorderoCheque(f("bordero").AsInteger(), f("NomeBanco").AsString()));
    // Proposes the bearer on record; the user may type another, and it is the content of this box
    // that btnIncluirClick stores.
    edtPort->setText(QString::number(f("portador").AsInteger()));
    lblPort->setText(f("PortadorNome").AsString().trimmed());
    // a return date already recorded stays as it is
    const QPair<TEditDate *, const char *> datas[] = {{edtDevDt1, "devdt1"}, {edtDevDt2, "devdt2"}};
    for (const auto &[e, c] : datas) {
        const QDate d = f(c).AsDate();
        // A date in 1900 or earlier counts as not recorded: 30/12/1899 leaves the box empty and
        // open for typing, while 05/03/2020 is shown and locked.
        if (d.isValid() && d.year() > 1900) {
            e->SetData(d);
            e->setEnabled(false);
        } else {
            e->Limpa();
            e->setEnabled(true);
        }
    }
}

// With no number typed there is no cheque to give a bearer to, so the name is left alone.
void TFormFinancChDev::edtPortExit()
{
    if (StrToInt2(edtNumero->text()) == 0) return;
    lblPort->setText(NomeCadastroFinanc(QStringLiteral("portador"), StrToInt2(edtPort->text())));
}

// Checks the header, asks for confirmation, then adds the same cheque to lancamento_ and to the
// grid. The two must be filled together, because btnF3Click later pairs them by code.
void TFormFinancChDev::btnIncluirClick()
{
    VerificaEdits({edtNumero, edtDevDt1, edtPort}, {QStringLiteral("Número"), QStringLiteral("Data 1ª Devolução"), QStringLiteral("Portador")});
    // Covers the button being used with no cheque loaded: the lookup is run once more, and if
    // codigo_ is still 0, as after giving up the choice list, the entry is refused.
    if (codigo_ <= 0) edtNumeroExit();
    if (codigo_ <= 0) Aviso(QStringLiteral("Registro não encontrado."));
    // The comparison is by code and not by number, so two different cheques that share a number
    // can both be entered, but the same one cannot be entered twice.
    for (const tChequeDevolvido &c : lancamento_.cheques)
        if (c.codigo == codigo_) Aviso(QStringLiteral("Registro de cheque já lançado."));
    const QString pergunta_ = posicao_ == QLatin1String("AB")
                                  ? QStringLiteral("O Cheque informado se encontra em \"Aberto\".\nConfirma o lançamento?")
                                  : QStringLiteral("Dados OK?");
    // A "no" ends the entry here, before the list and the grid are touched, and the header keeps
    // what was typed.
    if (!pergunta(pergunta_)) Abort();
    // Reads the bearer's name again, so that the grid line pairs the code in the box with its own
    // name.
    edtPortExit();
    tChequeDevolvido c;
    c.codigo = codigo_;
    c.numero = edtNumero->text().trimmed();
    c.taxa = edtTaxa->Valor();
    // A locked date box still gives its value, so a return date already on record goes along with
    // the entry.
    c.devDt1 = edtDevDt1->Data();
    c.devDt2 = edtDevDt2->Data();
    c.portador = StrToInt2(edtPort->text());
    lancamento_.Inclui(c);
    // The cells take the labels as shown, so this must come before limpaCabecalho empties them.
    grid()->Adicionar({QString::number(c.codigo), c.numero, CurrToStr2(c.taxa), lblEmissao->text(), lblVencto->text(), lblValor->text(),
                       textoData(c.devDt1), textoData(c.devDt2), lblBanco->text(), lblAgencia->text(), lblConta->text(), lblNome->text(),
                       QString::number(c.portador) + QStringLiteral(".") + lblPort->text()});
    limpaCabecalho();
    edtNumero->setFocus();
}

// The base form deals with the grid row; this override keeps lancamento_ in step. The code is read
// beforehand, since the row may be gone afterwards, and row 0 is passed over as holding no cheque.
void TFormFinancChDev::btnF3Click()
{
    const int linha = grid()->Row();
    const int codigo = linha > 0 ? StrToInt2(grid()->Cells(cCodigo, linha)) : 0;
    TFormRegLancto::btnF3Click();
    // The entry is dropped only if its code can no longer be found in the grid, so a deletion that
    // did not take place leaves the list as it was.
    if (codigo > 0 && !grid()->Locate(cCodigo, QString::number(codigo)))
        for (int i = 0; i < lancamento_.cheques.size(); ++i)
            if (lancamento_.cheques[i].codigo == codigo) lancamento_.Remove(i--);
}

void TFormFinancChDev::processaF7()
{
    // The list is emptied only after Grava returns; if it throws, the entries are still there for
    // another try.
    lancamento_.Grava();
    lancamento_.cheques.clear();
}

// ---- report ---------------------------------------------------------------------

TFormFinancRelatChequeDevoluc::TFormFinancRelatChequeDevoluc(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormFinancRelatChequeDevoluc"));
    setWindowTitle(QStringLiteral("Relação de Cheque Devolvido"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    cbxPeriodo = NovaLista(p, "cbxPeriodo", {QStringLiteral("Emissão"), QStringLiteral("Vencimento")});
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    cbxPosicao = NovaLista(p, "cbxPosicao", {QStringLiteral("Aberto"), QStringLiteral("Quitado"), QStringLiteral("Cancelado")});
    cbxTipo = NovaLista(p, "cbxTipo", {QStringLiteral("Geral"), QStringLiteral("Vista"), QStringLiteral("Pré")});
    edtCliente = NovoEditDigitos(p, "edtCliente", 6);
    lblCliente = NovoPainel(p, "lblCliente", 200);
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Período:"), {cbxPeriodo}}});
    LinhaDeGrade(g, p, 1, {{QStringLiteral("Período Inicial/Final:"), {edtDt1, edtDt2}}});
    LinhaDeGrade(g, p, 2, {{QStringLiteral("Posição:"), {cbxPosicao}}});
    LinhaDeGrade(g, p, 3, {{QStringLiteral("Tipo:"), {cbxTipo}}});
    LinhaDeGrade(g, p, 4, {{QStringLiteral("Cliente (0 - Geral):"), {edtCliente, lblCliente}}});
    edtCliente->setText(QStringLiteral("0"));
    AoSairProtegido(edtCliente, [this] { edtClienteExit(); });
    // Called once by hand so that the label already reads "Geral" for the initial 0.
    edtClienteExit();
}

// Client 0 stands for all clients and is not looked up in the register.
void TFormFinancRelatChequeDevoluc::edtClienteExit()
{
    const int c = StrToInt2(edtCliente->text());
    lblCliente->setText(c == 0 ? QStringLiteral("Geral") : NomeCadastroFinanc(QStringLiteral("cliente"), c));
}

// Builds the filter from the boxes, runs the query into tQry and prints it.
void TFormFinancRelatChequeDevoluc::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Período Inicial"), QStringLiteral("Período Final")});
    // An empty box is refused and not taken as 0, so the report over all clients has to be asked
    // for outright.
    if (edtCliente->text().trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Cliente (0 - Geral)\"."));
    // Runs parallel to the items of cbxPosicao: index 1, "Quitado", gives PG. A change to either
    // list needs the same change in the other.
    static const char *const posicoes[] = {"AB", "PG", "CA"};
    tFiltroChDev f;
    f.porVencto = cbxPeriodo->currentIndex() == 1;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    f.posicao = QString::fromLatin1(posicoes[cbxPosicao->currentIndex()]);
    // The list index itself is the filter value: 0 Geral, 1 Vista, 2 Pré. Reordering the items
    // would change what is selected.
    f.tipo = cbxTipo->currentIndex();
    f.cliente = StrToInt2(edtCliente->text());
    f.filial = SessaoAtual().codFilial;
    QList<QPair<QString, QVariant>> p;
    // Fills p with the values for the parameters of the text it returns, so the two must go to
    // SQL_Consulta together.
    const QString sql = SqlRelatChequeDevolvido(f, p);
    SQL_Consulta(sql, p, &tQry);
    if (tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Refreshes the client name, which goes into the title below next to the code.
    edtClienteExit();
    SQL_Totaliza(QStringLiteral("Cheques Devolvidos entre ") + textoData(f.dt1) + QStringLiteral(" a ") + textoData(f.dt2) + QStringLiteral(" (") +
                     cbxPeriodo->currentText() + QStringLiteral(") | Posição: ") + cbxPosicao->currentText() + QStringLiteral(" | Tipo: ") +
                     cbxTipo->currentText() + QStringLiteral(" | Cliente: ") + QString::number(f.cliente) + QStringLiteral(".") +
                     lblCliente->text(),
                 tQry, QStringLiteral("VALOR"));
}
