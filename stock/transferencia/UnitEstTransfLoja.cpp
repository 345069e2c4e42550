/*
 * Runs the screen that enters a stock transfer between the session's branch and another one, and
 * that shows a stored transfer with its fields locked. A product look-up keeps the code, balances
 * and multiple in members; the include button checks them and turns them into a grid row; F7
 * rebuilds the items from the grid and stores them. The grid is thus the list of what gets saved.
 * The flag local_, read on each show, decides whether the place of the stock is chosen per item
 * from the locations or once for the whole transfer as store or deposit.
 */
#include "stock/transferencia/UnitEstTransfLoja.h"

#include "stock/dialogos/RotulosAcima.h"
#include "stock/dialogos/TelasEstoque.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"
#include "stock/posting/TransferenciaFilial.h"
#include "stock/transferencia/UnitEstTransfLojaCon.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands back the same edit so that it can wrap the creation call. Code can still set the text;
// NoFocus also takes the edit out of the tab order.
QLineEdit *somenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A balance or multiple: whole numbers bare, others with three decimals.
QString quantidade(Currency q) { return est_TextoQuantidade(q); }

} // namespace

TFormEstTransfLoja::TFormEstTransfLoja(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstTransfLoja"));
    setWindowTitle(QStringLiteral("Transferência do Estoque entre Filiais"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    raiz->setContentsMargins(0, 0, 0, 0);
    pnlTop = NovoControle<QWidget>(pnlCampos(), "pnlTop");
    raiz->addWidget(pnlTop);
    auto *lay = new QGridLayout(pnlTop);
    QWidget *p = pnlTop;

    edtCodigo = somenteLeitura(NovoEdit(p, "edtCodigo"));
    edtEmissao = somenteLeitura(NovoEdit(p, "edtEmissao"));
    edtPosicao = somenteLeitura(NovoEdit(p, "edtPosicao"));
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Entrada"), QStringLiteral("Saída")});
    lblFil = NovoRotulo(p, "lblFil", QStringLiteral("Origem:"));
    edtCodFil = NovoEditDigitos(p, "edtCodFil", 4);
    edtFilNome = somenteLeitura(NovoEdit(p, "edtFilNome"));
    edtFilNome->setMinimumWidth(180);
    edtRequerente = NovoEdit(p, "edtRequerente", 30);
    edtObs = NovoEdit(p, "edtObs", 60);
    boxEstoque = NovaLista(p, "boxEstoque", {QStringLiteral("Loja"), QStringLiteral("Depósito")});
    const QList<QPair<QString, QWidget *>> cab = {{QStringLiteral("Número:"), edtCodigo}, {QStringLiteral("Emissão:"), edtEmissao},
                                                  {QStringLiteral("Posição:"), edtPosicao}, {QStringLiteral("Operação:"), boxOp}};
    int c = RotulosAcima(lay, p, 0, cab);
    lay->addWidget(lblFil, 0, c);
    auto *fil = new QHBoxLayout;
    fil->addWidget(edtCodFil);
    fil->addWidget(edtFilNome, 1);
    // The branch code and name span two columns, so c moves on twice: from 4 they fill columns 4
    // and 5, and the stock list lands in 6.
    lay->addLayout(fil, 1, c++, 1, 2);
    ++c;
    auto *rotEstoque = NovoRotulo(p, "lblEstoque", QStringLiteral("Estoque:"));
    lay->addWidget(rotEstoque, 0, c);
    lay->addWidget(boxEstoque, 1, c);
    lay->addWidget(new QLabel(QStringLiteral("Requerente:"), p), 2, 0);
    lay->addWidget(edtRequerente, 3, 0, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Observação:"), p), 2, 2);
    lay->addWidget(edtObs, 3, 2, 1, 4);

    edtCodprod = NovoEditDigitos(p, "edtCodprod", 14);
    edtNomeProd = somenteLeitura(NovoEdit(p, "edtNomeProd"));
    edtNomeProd->setMinimumWidth(200);
    edtUnProd = somenteLeitura(NovoEdit(p, "edtUnProd"));
    edtQuantProd = NovoControle<TEditNum>(p, "edtQuantProd");
    edtQuantProd->SetDecimais(3);
    edtQuantProd->SetNegativo(false);
    edtQuantProd->setMaxLength(14);
    boxEstLocal = NovoControle<QComboBox>(p, "boxEstLocal");
    boxEstLocal->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    const QList<QPair<QString, QWidget *>> item = {{QStringLiteral("Código:"), edtCodprod}, {QStringLiteral("Descrição:"), edtNomeProd},
                                                   {QStringLiteral("Un.:"), edtUnProd}, {QStringLiteral("Quantidade:"), edtQuantProd},
                                                   {QStringLiteral("Ponto de Estoque:"), boxEstLocal}};
    lay->addWidget(btnIncluir, 5, RotulosAcima(lay, p, 4, item, true));

    auto *pnlRegItem2 = NovoControle<QWidget>(p, "pnlRegItem2");
    auto *info = new QHBoxLayout(pnlRegItem2);
    info->setContentsMargins(0, 0, 0, 0);
    lblQtLoja = NovoPainel(pnlRegItem2, "lblQtLoja", 60);
    lblQtDeposito = NovoPainel(pnlRegItem2, "lblQtDeposito", 60);
    lblEstMinimo = NovoPainel(pnlRegItem2, "lblEstMinimo", 60);
    lblMultiplo = NovoPainel(pnlRegItem2, "lblMultiplo", 60);
    lblTitMultiplo = NovoRotulo(pnlRegItem2, "lblTitMultiplo", QStringLiteral("Múltiplo:"));
    info->addWidget(new QLabel(QStringLiteral("Qt.Loja:"), pnlRegItem2));
    info->addWidget(lblQtLoja);
    info->addWidget(new QLabel(QStringLiteral("Qt.Depósito:"), pnlRegItem2));
    info->addWidget(lblQtDeposito);
    info->addWidget(new QLabel(QStringLiteral("Est.Mínimo:"), pnlRegItem2));
    info->addWidget(lblEstMinimo);
    info->addWidget(lblTitMultiplo);
    info->addWidget(lblMultiplo);
    info->addStretch();
    lay->addWidget(pnlRegItem2, 6, 0, 1, 7);

    // the open exits that hold the typed product back
    pnlItensAb = NovoControle<QWidget>(pnlCampos(), "pnlItensAb");
    auto *ab = new QVBoxLayout(pnlItensAb);
    auto *tituloAb = new QHBoxLayout;
    tituloAb->addWidget(new QLabel(QStringLiteral("Transferências Pendentes:"), pnlItensAb));
    tituloAb->addStretch();
    imgEsc = NovoBotao(pnlItensAb, "imgEsc", QStringLiteral("X"));
    imgEsc->setFlat(true);
    tituloAb->addWidget(imgEsc);
    ab->addLayout(tituloAb);
    tGridAb = NovoControle<tGrade>(pnlItensAb, "tGridAb");
    tGridAb->SetColunas({QStringLiteral("Número"), QStringLiteral("Emissão"), QStringLiteral("Quant.")});
    tGridAb->setMaximumHeight(110);
    ab->addWidget(tGridAb);
    raiz->addWidget(pnlItensAb);
    pnlItensAb->setVisible(false);

    btnF2 = NovoBotao(this, "btnF2", QStringLiteral("F2 - Estoque"));
    btnF2->setToolTip(QStringLiteral("Exibe o saldo disponível em estoque."));
    btnF2->setFocusPolicy(Qt::NoFocus);
    // Adding the button to this layout also makes pnlTop its parent, so it is hidden and disabled
    // along with that panel.
    lay->addWidget(btnF2, 6, 7);

    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Quantidade"),
                        QStringLiteral("Ponto de Estoque")});
    grid()->ExpandirColuna(ColDescricao);

    SetAfterNovo();
    SetModePrint();
    // The signal comes with changes made by code too, but not when the index stays the same;
    // ProcAfterNovo and carrega therefore call boxOpClick themselves.
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCodFil, [this] { edtCodFilExit(); });
    connect(edtCodprod, &QLineEdit::editingFinished, this, [this] {
        // leaving towards the grid is no look-up
        if (VerificaFoco({grid()})) return;
        ExecutaProtegido([this] { edtCodprodExit(); });
    });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    AoClicarProtegido(btnF2, [this] { btnF2Click(); });
    connect(imgEsc, &QPushButton::clicked, this, [this] { imgEscClick(); });
}

// Settles local_ and the location list before a stored transfer is loaded, because carrega uses
// both to choose the place and to name each item's location.
void TFormEstTransfLoja::FormShow()
{
    local_ = tConfig::EST_QUANTLOC();
    boxEstLocal->clear();
    if (local_) {
        QStringList locais;
        est_ListaLocais(locais);
        boxEstLocal->addItems(locais);
    }
    boxEstLocal->setVisible(local_);
    Controle(QStringLiteral("lblTitEstLocal"))->setVisible(local_);
    boxEstoque->setVisible(!local_);
    // the location balances are there only with locations in use
    btnF2->setVisible(local_);
    Controle(QStringLiteral("lblEstoque"))->setVisible(!local_);
    QList<int> larguras = grid()->LarguraColunas();
    // The location column stays in the grid in both modes, so the column indexes hold; without
    // locations it gets width -1 and its cells are left empty.
    larguras[ColLocal] = local_ ? 140 : -1;
    grid()->SetLarguras(larguras);
    TFormRegLancto::FormShow();
    // A positive Tag is the number of a stored transfer to show; otherwise the screen stays as the
    // base class left it.
    if (Tag() > 0) carrega(Tag());
}

// Puts the screen back to an empty, open transfer. The defaults are written after LimparCampos so
// that the clearing cannot undo them, and the three header controls are enabled again because
// totaliza locks them once there are items.
void TFormEstTransfLoja::ProcAfterNovo()
{
    pnlItensAb->setVisible(false);
    // Zero means nothing is stored yet, which keeps ImprimirRelatorio from printing the previous
    // transfer.
    numero_ = 0;
    grid()->Limpar();
    LimparCampos();
    limpaItem();
    boxOp->setEnabled(true);
    edtCodFil->setEnabled(true);
    boxEstoque->setEnabled(true);
    edtPosicao->setText(QStringLiteral("Aberto"));
    // processaF7 parses this text back with the same format, so the two patterns have to change
    // together.
    edtEmissao->setText(QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    boxOpClick();
    boxOp->setFocus();
}

// The branch edit holds the other end of the transfer: the origin for an entry, the destination
// for an exit.
void TFormEstTransfLoja::boxOpClick()
{
    lblFil->setText(boxOp->currentIndex() == 0 ? QStringLiteral("Origem:") : QStringLiteral("Destino:"));
}

void TFormEstTransfLoja::edtCodFilExit()
{
    // Cleared before the look-up so that the name of an earlier branch does not stay beside an
    // emptied code.
    edtFilNome->clear();
    if (edtCodFil->text().trimmed().isEmpty()) return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tFiliais")))
        SQL_Browser(*m, edtCodFil->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCodFil, edtFilNome});
}

// Resets the item being typed, not the rows already in the grid. The location list keeps its
// choice, so several items can go to the same place in a row. produto_ at 0 marks that no product
// is looked up, which btnIncluirClick tests.
void TFormEstTransfLoja::limpaItem()
{
    lblTitMultiplo->setVisible(false);
    lblMultiplo->setVisible(false);
    edtQuantProd->SetValor(Currency(1));
    for (QLineEdit *e : {edtCodprod, edtNomeProd, edtUnProd}) e->clear();
    for (QLabel *l : {lblQtLoja, lblQtDeposito, lblEstMinimo, lblMultiplo}) l->clear();
    qtLoja_ = qtDeposito_ = multiplo_ = Currency(0);
    produto_ = 0;
}

// Looks up the typed product and copies the result from the shared CheckCadEstoque record into the
// edits and members that btnIncluirClick works with. Without a branch code nothing is looked up,
// so a product typed first is searched when the include button is pressed.
void TFormEstTransfLoja::edtCodprodExit()
{
    if (edtCodprod->text().trimmed().isEmpty() || edtCodFil->text().trimmed().isEmpty()) return;
    if (!est_PesquisaItem(edtCodprod->text())) {
        // nothing of an earlier product stays beside a code that names none
        const QString digitado = edtCodprod->text();
        // limpaItem empties the code edit as well, hence the copy taken above and put back below,
        // which leaves the typed code there to be corrected.
        limpaItem();
        edtCodprod->setText(digitado);
        return;
    }
    const b_CheckCadEstoque &i = CheckCadEstoque();
    produto_ = i.codigo;
    // The edit takes the code found, not the text typed: if "0012" finds product 12, it shows
    // "12". btnIncluirClick compares this text with produto_ and would otherwise see a different
    // product.
    edtCodprod->setText(i.codigo == 0 ? QString() : QString::number(i.codigo));
    edtNomeProd->setText(QStringLiteral(" ") + i.nome);
    edtUnProd->setText(i.un);
    // The decimals depend on the product's unit and are set before the value they apply to.
    edtQuantProd->SetDecimais(est_CasasDecimaisQt(i.un));
    edtQuantProd->SetValor(i.quantidade);
    qtLoja_ = i.qtl;
    qtDeposito_ = i.qtd;
    multiplo_ = i.multiplo;
    lblQtLoja->setText(quantidade(i.qtl));
    lblQtDeposito->setText(quantidade(i.qtd));
    lblEstMinimo->setText(CurrToStr2(i.quantM));
    lblMultiplo->setText(quantidade(i.multiplo));
    lblTitMultiplo->setVisible(i.multiplo > Currency(0));
    lblMultiplo->setVisible(i.multiplo > Currency(0));
}

void TFormEstTransfLoja::btnF2Click()
{
    VerificaEdits({edtCodprod}, {QStringLiteral("Código")});
    // An empty answer means no location was picked, and the list keeps its current entry.
    const QString escolhido = est_SelecionaLocal(StrToInt2(edtCodprod->text()));
    if (!escolhido.isEmpty()) ComboBoxLocate(boxEstLocal, escolhido);
}

QString TFormEstTransfLoja::localDoItem() const { return local_ ? boxEstLocal->currentText() : boxEstoque->currentText(); }

// Checks the typed item step by step and adds it to the grid at the end. No return follows the
// Aviso calls, so each check relies on Aviso leaving the method; code that adds or clears anything
// belongs after the last of them.
void TFormEstTransfLoja::btnIncluirClick()
{
    // Puts the cursor on the code first, ready for the next product or for a correction; the
    // branch check below moves it elsewhere when it fails.
    edtCodprod->setFocus();
    VerificaEdits({edtCodFil, edtCodprod, edtQuantProd, boxEstLocal},
                  {lblFil->text(), QStringLiteral("Código"), QStringLiteral("Quantidade"), QStringLiteral("Ponto de Estoque")});
    const int filial = StrToInt2(edtCodFil->text());
    if (filial == SessaoAtual().codFilial) {
        edtCodFil->setFocus();
        Aviso(QStringLiteral("Filial de origem e destino não podem ser iguais."));
    }
    // the line added is the product looked up: a code typed after it is looked up again
    if (produto_ <= 0 || QString::number(produto_) != edtCodprod->text().trimmed()) {
        // With product 7 looked up and "12" typed since, the texts differ and 12 is searched here.
        // A successful look-up makes both equal, so the second test fails just when no product was
        // found.
        edtCodprodExit();
        if (produto_ <= 0 || QString::number(produto_) != edtCodprod->text().trimmed())
            Aviso(QStringLiteral("Não há mercadoria registrada com o código '%1'.").arg(edtCodprod->text().trimmed()));
    }
    const int codigo = produto_;
    const QString ponto = local_ ? boxEstLocal->currentText() : QString();
    // Code and location together identify a row: with locations the same product may be listed
    // once per location, without them ponto is empty and a product fits once.
    if (grid()->Locates({ColCodigo, ColLocal}, {QString::number(codigo), ponto})) Aviso(QStringLiteral("Registro já informado."));
    // Read after the possible look-up above, because edtCodprodExit writes its own quantity into
    // this edit.
    const Currency quant = edtQuantProd->Valor();
    est_ChecaMultiplo(true, quant, multiplo_);
    // An entry takes its goods from the other branch, so the balance here limits exits alone. A
    // quantity equal to the balance passes: 5 out of 5 is accepted, 5 out of 4 is refused.
    if (boxOp->currentIndex() == 1) {
        Currency saldo;
        if (!local_) saldo = boxEstoque->currentIndex() == 0 ? qtLoja_ : qtDeposito_;
        else if (boxEstLocal->currentIndex() == 0) saldo = est_SaldoEstoque(codigo, QStringLiteral("L"));
        else saldo = est_SaldoEstoque(codigo, boxEstLocal->currentText().left(2));
        if (quant > saldo) Aviso(QStringLiteral("Quantidade solicitada está indisponível no estoque."));
    }
    {
        // The inner block ends the life of this status message before the panel and the warning
        // below appear.
        MsgStatusEscopo fecha(QStringLiteral("Aguarde, verificando disponibilidade..."));
        tGridAb->Limpar();
        for (const PendenciaTransf &p : trf_Pendencias(codigo, filial))
            tGridAb->Adicionar({QString::number(p.numero), QLocale().toString(p.emissao, QStringLiteral("dd/MM/yyyy HH:mm")),
                                CurrToStr2(p.quant, 3)});
    }
    // One pending transfer of this product is enough to refuse the item, for entries as well as
    // exits. An empty result hides the panel again, so a list shown for an earlier product goes
    // away.
    pnlItensAb->setVisible(!tGridAb->Vazia());
    if (!tGridAb->Vazia())
        Aviso(QStringLiteral("O item não poderá ser confirmado até que as pendências de outras transferências sejam resolvidos."));
    // The cells follow the column order set in the constructor. processaF7 reads code, quantity
    // and location back from this text, so what is written here is what gets stored.
    grid()->Adicionar({QString::number(codigo), edtNomeProd->text().trimmed(), edtUnProd->text().trimmed(),
                       CurrToStr2(quant, 3), local_ ? ponto : QString()});
    totaliza();
    grid()->Ordenar(ColDescricao);
    limpaItem();
}

// The header is checked again after the base class has acted, so it unlocks if the grid has become
// empty.
void TFormEstTransfLoja::btnF3Click()
{
    TFormRegLancto::btnF3Click();
    totaliza();
}

// Adds nothing up: it locks the header while the grid has rows and frees it when there are none.
// Changing an entry into an exit with rows present would let them past the balance check, and a
// new branch would make the pending transfers checked the wrong ones.
void TFormEstTransfLoja::totaliza()
{
    const bool vazia = grid()->Vazia();
    boxOp->setEnabled(vazia);
    edtCodFil->setEnabled(vazia);
    // the items were checked against the place chosen for the whole transfer
    boxEstoque->setEnabled(vazia);
}

void TFormEstTransfLoja::imgEscClick() { pnlItensAb->setVisible(false); }

// Gathers the header and the grid rows into one TransfFilial and stores it with a single call. The
// number that comes back in numero_ is what ImprimirRelatorio prints.
void TFormEstTransfLoja::processaF7()
{
    VerificaEdits({edtCodFil}, {QStringLiteral("Filial")});
    TransfFilial t;
    // The first letter of the list text is the stored operation, "E" or "S"; carrega compares with
    // the same "E", so renaming the entries would change the data.
    t.op = boxOp->currentText().left(1).toUpper();
    t.filial = StrToInt2(edtCodFil->text());
    if (t.filial == SessaoAtual().codFilial) {
        edtCodFil->setFocus();
        Aviso(QStringLiteral("Não é possível finalizar o processo com sua própria filial."));
    }
    t.requerente = edtRequerente->text().trimmed();
    t.obs = edtObs->text().trimmed();
    t.emissao = QLocale().toDateTime(edtEmissao->text(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // An emission text that cannot be parsed falls back to the present time.
    if (!t.emissao.isValid()) t.emissao = QDateTime::currentDateTime();
    // Gives "L" for "Loja" and "D" for "Depósito"; without locations each item gets this same
    // letter.
    const QString lugar = boxEstoque->currentText().left(1).toUpper();
    // Row 0 holds the column titles, so the items start at 1; a row without a positive code is
    // passed over.
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const int codigo = StrToInt2(grid()->Cells(ColCodigo, l));
        if (codigo <= 0) continue;
        t.itens << ItemTransfFilial{codigo, StrToCurr2(grid()->Cells(ColQuant, l)), local_ ? grid()->Cells(ColLocal, l).trimmed() : lugar};
    }
    numero_ = trf_Grava(t);
}

void TFormEstTransfLoja::ImprimirRelatorio()
{
    if (numero_ > 0) TFormEstTransfLojaCon::RelatSimples(numero_);
}

// Fills the screen from a stored transfer for viewing. It hides the buttons that would change or
// store it, writes the header and the rows, and at the end disables the whole top panel, item
// edits included.
void TFormEstTransfLoja::carrega(int numero)
{
    // The cast gives the braced list a single element type, QWidget pointer.
    for (QWidget *w : {static_cast<QWidget *>(btnF2), Controle(QStringLiteral("btnF3")), Controle(QStringLiteral("btnF7"))})
        if (w) w->setVisible(false);
    TQuery cab, itens;
    trf_Carrega(numero, cab, itens);
    if (cab.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Copies the record's fields first; the assignments that follow then put the formatted texts
    // over them.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tTrFil"))) SQL_CopiaCampos(*m, cab);
    // Pads the number to six digits: 42 shows as "000042".
    edtCodigo->setText(QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
    edtEmissao->setText(QLocale().toString(cab.FieldByName(QStringLiteral("EMISSAO")).AsDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    edtPosicao->setText(cab.FieldByName(QStringLiteral("POSICAO")).DisplayText());
    edtRequerente->setText(cab.FieldByName(QStringLiteral("REQUERENTE")).AsString().trimmed());
    edtObs->setText(cab.FieldByName(QStringLiteral("OBS")).AsString().trimmed());
    const bool entrada = cab.FieldByName(QStringLiteral("OP")).AsString().trimmed() == QLatin1String("E");
    boxOp->setCurrentIndex(entrada ? 0 : 1);
    // The other branch is the origin of an entry and the destination of an exit, matching the
    // label that boxOpClick sets.
    edtCodFil->setText(cab.FieldByName(entrada ? QStringLiteral("FIL_O") : QStringLiteral("FIL_D")).AsString().trimmed());
    edtCodFilExit();
    boxOpClick();
    grid()->Limpar();
    // Without locations a transfer has one place for all its items, so the type of the first
    // record is enough; it is read before the loop moves through the query.
    if (!local_ && !itens.IsEmpty())
        boxEstoque->setCurrentIndex(itens.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() == QLatin1String("L") ? 0 : 1);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        QString ponto;
        if (local_) {
            // Pads the location to two digits, 3 becoming "03", to find its entry in the list. A
            // location that is no longer listed shows its bare code instead.
            const QString codLocal = QStringLiteral("%1").arg(StrToInt2(itens.FieldByName(QStringLiteral("LOCDEP")).AsString()), 2, 10, QLatin1Char('0'));
            const int i = ComboBoxLocate(boxEstLocal, codLocal);
            ponto = i >= 0 ? boxEstLocal->itemText(i) : codLocal;
        }
        // abs() shows the quantity without a sign, whichever way the movement was stored.
        grid()->Adicionar({itens.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed(),
                           itens.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           itens.FieldByName(QStringLiteral("UN")).AsString().trimmed(),
                           CurrToStr2(itens.FieldByName(QStringLiteral("QUANT")).AsCurrency().abs(), 3), ponto});
    }
    grid()->SetRow(1);
    totaliza();
    pnlTop->setEnabled(false);
}
