/*
 * Enters a transfer between stock points, shows an existing one and prints it. Item lines are
 * checked and gathered in the grid; processaF7 then turns a line into two stock movements, an exit
 * whose sequence text ends in A and an entry with the same number ending in B. That pair is the
 * only link between origin and destination, and carrega and RelatSimples rebuild the lines from
 * it. The flag local_, read when the screen opens, chooses between named locations with origin and
 * destination and a plain direction between store and deposit. The numbers created are kept in
 * criadas_ for printing.
 */
#include "stock/transferencia/UnitEstTransferenciaReg.h"

#include "stock/dialogos/RotulosAcima.h"
#include "stock/posting/TransferenciaRegistro.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Coletor.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace {
// a product name is read whole in its panel
constexpr int LarguraDescricao = 180;
} // namespace

namespace {

// These texts are data as well as captions: the grid stores them, and btnIncluirClick and
// processaF7 compare against them to find the direction. Use the constants and not a literal, or a
// line would be taken for the opposite direction.
const QString lojaDeposito = QStringLiteral("Loja/Depósito");
const QString depositoLoja = QStringLiteral("Depósito/Loja");

// Pads to six digits without cutting: 57 gives 000057. The movements' sequence texts are built
// with it, and carrega relies on the width when it takes the first six characters.
QString seis(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// "F" is the one letter read as closed; a blank position shows as open.
QString posicaoTexto(const QString &p) { return p.trimmed() == QLatin1String("F") ? QStringLiteral("Fechado") : QStringLiteral("Aberto"); }

} // namespace


TFormEstTransferenciaReg::TFormEstTransferenciaReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstTransferenciaReg"));
    setWindowTitle(QStringLiteral("Transferência de Estoque"));
    SetModePrint();
    QWidget *p = pnlCampos();
    auto *lay = new QGridLayout(p);
    lblNumero = NovoPainel(p, "lblNumero");
    lblEmissao = NovoPainel(p, "lblEmissao");
    lblPosicao = NovoPainel(p, "lblPosicao");
    edtRequerente = NovoControle<QLineEdit>(p, "edtRequerente");
    edtRequerente->setMaxLength(30);
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(45);
    const QList<QPair<QString, QWidget *>> cab = {{QStringLiteral("Número:"), lblNumero}, {QStringLiteral("Emissão:"), lblEmissao},
                                                  {QStringLiteral("Posição:"), lblPosicao}, {QStringLiteral("Requerente:"), edtRequerente},
                                                  {QStringLiteral("Observação:"), edtObs}};
    // A call to RotulosAcima takes two grid rows, captions above controls, hence the starts at 0,
    // 2 and 4. The buttons go to rows 3 and 5, level with the controls, from the column that the
    // call returns.
    RotulosAcima(lay, p, 0, cab);
    edtCodigo = NovoControle<QLineEdit>(p, "edtCodigo");
    lblDescricao = NovoPainel(p, "lblDescricao");
    lblDescricao->setMinimumWidth(LarguraDescricao);
    lblUn = NovoPainel(p, "lblUn");
    edtQuant = NovoControle<TEditNum>(p, "edtQuant");
    cbOrigem = NovoControle<QComboBox>(p, "cbOrigem");
    cbDestino = NovoControle<QComboBox>(p, "cbDestino");
    btnIncluir = NovoBotao(p, "btnIncluir", QStringLiteral("Incluir"));
    const QList<QPair<QString, QWidget *>> item = {{QStringLiteral("Código:"), edtCodigo}, {QStringLiteral("Descrição:"), lblDescricao},
                                                   {QStringLiteral("Un.:"), lblUn}, {QStringLiteral("Quantidade:"), edtQuant},
                                                   {QStringLiteral("Origem:"), cbOrigem}, {QStringLiteral("Destino:"), cbDestino}};
    // a caption shows and hides with its control
    int c = RotulosAcima(lay, p, 2, item, true);
    // the choices are set when the screen opens: the boxes fit them then
    cbOrigem->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbDestino->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lay->addWidget(btnIncluir, 3, c);
    lblQtLoja = NovoPainel(p, "lblQtLoja");
    lblQtDeposito = NovoPainel(p, "lblQtDeposito");
    lblEstMinimo = NovoPainel(p, "lblEstMinimo");
    lblMultiplo = NovoPainel(p, "lblMultiplo");
    const QList<QPair<QString, QWidget *>> info = {{QStringLiteral("Qt.Loja:"), lblQtLoja}, {QStringLiteral("Qt.Depósito:"), lblQtDeposito},
                                                  {QStringLiteral("Est.Mínimo:"), lblEstMinimo}, {QStringLiteral("Múltiplo:"), lblMultiplo}};
    c = RotulosAcima(lay, p, 4, info, true);
    btnF2 = NovoBotao(p, "btnF2", QStringLiteral("F2 - Estoque"));
    btnColetor = NovoBotao(p, "btnColetor", QStringLiteral("Coletor"));
    btnColetor->setToolTip(QStringLiteral("Importar a partir de Arquivo de Coletor de Dados."));
    lay->addWidget(btnF2, 5, c++);
    lay->addWidget(btnColetor, 5, c);

    // The titles follow the order of the Col constants by which the cells are read and written,
    // and the value lists given to Adicionar follow it too. Change them together.
    grid()->SetColunas({QStringLiteral("Origem"), QStringLiteral("Destino"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                        QStringLiteral("Un."), QStringLiteral("Quantidade"), QStringLiteral("Controle")});
    grid()->ExpandirColuna(ColDescricao);

    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        // leaving towards the grid or the requester is not a look-up
        if (VerificaFoco({grid(), edtRequerente})) return;
        // The look-up can refuse and abort, and an exception must not travel out of a Qt slot into
        // the event loop, so it runs inside ExecutaProtegido.
        ExecutaProtegido([this] { SaiCodigo(); });
    });
    AoClicarProtegido(btnIncluir, [this] { btnIncluirClick(); });
    AoClicarProtegido(btnF2, [this] { btnF2Click(); });
    AoClicarProtegido(btnColetor, [this] { btnColetorClick(); });
}

void TFormEstTransferenciaReg::FormShow()
{
    // The settings are read again on each opening and before the base FormShow, because limpaItem,
    // novo and carrega decide by local_ what to fill.
    local_ = tConfig::EST_QUANTLOC();
    // Grouping makes one document per origin, which has a meaning just with named locations;
    // without them the setting is ignored.
    agrupado_ = local_ && tConfig::Liga(QStringLiteral("Est_TransfAgrupSldOrigem"));
    aberto_ = tConfig::EST_ESTOQUEDEPOSITO() && tConfig::Liga(QStringLiteral("Est_TransfEstAb"));
    procSaldo_ = tConfig::Inteiro(QStringLiteral("EstTransProcSld"));
    cbOrigem->clear();
    cbDestino->clear();
    if (local_) {
        QStringList locais;
        est_ListaLocais(locais);
        cbOrigem->addItems(locais);
        cbDestino->addItems(locais);
    } else {
        // Without locations the origin list holds the whole direction, so there is no destination
        // to choose and its list stays empty and hidden.
        cbOrigem->addItems({lojaDeposito, depositoLoja});
    }
    cbDestino->setVisible(local_);
    Controle(QStringLiteral("lblTitDestino"))->setVisible(local_);
    btnF2->setVisible(local_);
    btnColetor->setVisible(!local_);
    QList<int> larguras = grid()->LarguraColunas();
    // Width -1 goes to the control column in both modes and to the destination when there are no
    // locations. The columns still exist: their cells are written, and carrega searches the
    // control column.
    larguras[ColControle] = -1;
    if (!local_) larguras[ColDestino] = -1;
    grid()->SetLarguras(larguras);
    TFormRegLancto::FormShow();
    // Loading comes last, since it fills the fields and disables the controls that the steps above
    // prepare.
    if (Tag() > 0) carrega(Tag());
}

void TFormEstTransferenciaReg::mostraMultiplo(bool sim)
{
    lblMultiplo->setVisible(sim);
    Controle(QStringLiteral("lblTitMultiplo"))->setVisible(sim);
}

void TFormEstTransferenciaReg::limpaItem()
{
    edtCodigo->clear();
    edtQuant->SetValor(Currency(0));
    for (QLabel *l : {lblDescricao, lblUn, lblQtLoja, lblQtDeposito, lblEstMinimo, lblMultiplo}) l->clear();
    mostraMultiplo(false);
    // The balances and the multiple are what btnIncluirClick checks against. They are zeroed with
    // the labels, or the next product could be judged by the figures of the previous one.
    qtLoja_ = qtDeposito_ = multiplo_ = Currency(0);
    // With locations both lists go back to no choice, so origin and destination must be picked
    // again for the next item. A direction is kept, as it usually serves several items.
    if (local_) {
        cbOrigem->setCurrentIndex(-1);
        cbDestino->setCurrentIndex(-1);
    }
}

void TFormEstTransferenciaReg::novo()
{
    edtRequerente->clear();
    edtObs->clear();
    lblNumero->clear();
    lblEmissao->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblPosicao->setText(QStringLiteral("Aberto"));
    limpaItem();
    // limpaItem leaves the direction alone, so the first one is chosen here just when none is
    // selected; otherwise the direction of the last transfer carries over.
    if (!local_ && cbOrigem->currentIndex() < 0) cbOrigem->setCurrentIndex(0);
    TFormRegLancto::novo();
    edtRequerente->setFocus();
}

void TFormEstTransferenciaReg::SaiCodigo()
{
    // A disabled code edit means a transfer is being viewed; there, and with a blank code, nothing
    // is looked up and the labels stay as they are.
    if (!edtCodigo->isEnabled() || edtCodigo->text().trimmed().isEmpty()) return;
    if (!est_PesquisaItem(edtCodigo->text())) return;
    // est_PesquisaItem leaves the product it found in this shared record, so the record is read
    // right after the search and before anything else can search again.
    const b_CheckCadEstoque &i = CheckCadEstoque();
    // What was typed may be another key, such as a bar code. It is replaced by the product's own
    // code, because btnIncluirClick converts this text to a number and stores it in the grid.
    edtCodigo->setText(QString::number(i.codigo));
    lblDescricao->setText(QStringLiteral(" ") + i.nome);
    lblUn->setText(i.un);
    // Both balances are kept in members as well as shown: in direction mode btnIncluirClick
    // compares the quantity with them and does not query again.
    qtLoja_ = est_SaldoEstoque(i.codigo, QStringLiteral("L"));
    qtDeposito_ = est_SaldoEstoque(i.codigo, QStringLiteral("D"));
    multiplo_ = i.multiplo;
    lblQtLoja->setText(CurrToStr2(qtLoja_, 3));
    lblQtDeposito->setText(CurrToStr2(qtDeposito_, 3));
    lblEstMinimo->setText(CurrToStr2(i.quantM, 3));
    lblMultiplo->setText(CurrToStr2(i.multiplo, 3));
    mostraMultiplo(i.multiplo > Currency(0));
}

void TFormEstTransferenciaReg::btnF2Click()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    const QString prefixo = est_SelecionaLocal(StrToInt2(edtCodigo->text()));
    if (prefixo.isEmpty()) return;
    // The place chosen goes to the destination if that list has the focus at this moment, and to
    // the origin in any other case. An empty prefix has already returned above, leaving both lists
    // unchanged.
    QComboBox *alvo = cbDestino->hasFocus() ? cbDestino : cbOrigem;
    ComboBoxLocate(alvo, prefixo);
}

void TFormEstTransferenciaReg::btnIncluirClick()
{
    // The first line of a new grid drops the numbers of the last posting; until then
    // ImprimirRelatorio can still print them.
    if (grid()->Vazia()) criadas_.clear();
    const int codigo = StrToInt2(edtCodigo->text());
    if (codigo <= 0) Aviso(QStringLiteral("Item não informado ou inválido."));
    VerificaEdits({edtCodigo, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    if (cbOrigem->currentIndex() < 0) Aviso(QStringLiteral("Favor selecionar a Origem."));
    if (local_) {
        if (cbDestino->currentIndex() < 0) Aviso(QStringLiteral("Favor selecionar o Destino."));
        if (cbOrigem->currentText() == cbDestino->currentText())
            Aviso(QStringLiteral("As opções de origem/destino não podem ser iguais."));
    }
    const Currency quant = edtQuant->Valor();
    // multiplo_ comes from the look-up in SaiCodigo, so that must have run for this product before
    // the line is added.
    est_ChecaMultiplo(true, quant, multiplo_);

    Currency saldo;
    if (local_) {
        const QString origem = cbOrigem->currentText();
        // Location code 0 is the store and is asked as "L". Any other place is asked by the first
        // two characters of its text, so a text beginning with 03 reads the balance of 03. The
        // texts in the list must keep that prefix.
        saldo = est_CodigoLocal(origem) == 0 ? est_SaldoEstoque(codigo, QStringLiteral("L"))
                                             : est_SaldoEstoque(codigo, origem.left(2));
    } else {
        saldo = cbOrigem->currentText() == lojaDeposito ? qtLoja_ : qtDeposito_;
    }
    // A quantity equal to the balance passes. With a balance of 5 and a quantity of 6, setting 1
    // refuses the line, 3 asks and stops on no, and any other value lets it through without a
    // message.
    if (saldo < quant) {
        if (procSaldo_ == 1) Aviso(QStringLiteral("Quantidade solicitada ultrapassa o saldo disponível."));
        if (procSaldo_ == 3 && !pergunta(QStringLiteral("Quantidade solicitada ultrapassa o saldo disponível.\nDeseja continuar?")))
            Abort();
    }

    // An open transfer of the same product is a warning and not a ban: the user may go on. 0 means
    // none was found.
    const int aberta = est_TransferenciaAbertaDoItem(codigo, SessaoAtual().codFilial, Tag());
    if (aberta != 0 &&
        !pergunta(QStringLiteral("Existe uma Transferência em Aberta (nº %1) do item informado.\nDeseja continuar?").arg(seis(aberta))))
        Abort();

    const QString destino = local_ ? cbDestino->currentText() : QString();
    // A line is a duplicate when origin, destination and code all match, so a product may appear
    // again with another route. In direction mode the destination is empty, both here and in the
    // stored line.
    if (grid()->Locates({ColOrigem, ColDestino, ColCodigo}, {cbOrigem->currentText(), destino, QString::number(codigo)}))
        Aviso(QStringLiteral("Operação com o item informado já lançado."));
    grid()->Adicionar({cbOrigem->currentText(), destino, QString::number(codigo), lblDescricao->text().trimmed(),
                       lblUn->text().trimmed(), CurrToStr2(quant, 2), QString()});
    const int origem = cbOrigem->currentIndex();
    limpaItem();
    if (!local_) cbOrigem->setCurrentIndex(origem);
    edtCodigo->setFocus();
}

int TFormEstTransferenciaReg::novoCabecalho(const QDate &hoje)
{
    const int numero = est_NovaTransferencia(hoje, aberto_, SessaoAtual().codUsuario, SessaoAtual().codFilial,
                                             edtRequerente->text().trimmed(), edtObs->toPlainText());
    // The new number is noted here, so any header made through this method is later printed by
    // ImprimirRelatorio. A header created by another route would be missed.
    criadas_ << numero;
    return numero;
}

void TFormEstTransferenciaReg::processaF7()
{
    // One moment is taken for the whole posting, so all the movements of the transfer carry the
    // same date and time.
    const QDateTime agora = QDateTime::currentDateTime();
    criadas_.clear();
    int numero = Tag() > 0 ? Tag() : 0;
    // Without grouping a single header is made before the lines. With grouping it waits for the
    // first line of an origin, so no document is created without an item.
    if (!agrupado_ && numero == 0) numero = novoCabecalho(agora.date());
    // Row 0 holds the titles, so the lines start at 1. The control cells are blanked so that
    // numbers written by an earlier attempt do not remain.
    for (int l = 1; l < grid()->RowCount(); ++l) grid()->SetCells(ColControle, l, QString());
    QHash<QString, int> sequencia, documento;
    const int usuario = SessaoAtual().codUsuario;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const int codigo = StrToInt2(grid()->Cells(ColCodigo, l));
        if (codigo <= 0) continue;
        const QString origemTxt = grid()->Cells(ColOrigem, l);
        QString origem, destino;
        if (local_) {
            origem = origemTxt;
            destino = grid()->Cells(ColDestino, l);
        } else if (origemTxt == lojaDeposito) {
            origem = QStringLiteral("L");
            destino = QStringLiteral("D");
        } else {
            origem = QStringLiteral("D");
            destino = QStringLiteral("L");
        }
        int seq = l;
        int doc = numero;
        if (agrupado_) {
            // With grouping, sequence and document run per origin. Lines with origins X, Y, X get
            // sequences 1, 1, 2, and the first and third share one document while Y has its own.
            // The number goes to the control cell so the user can see where a line went.
            seq = ++sequencia[origemTxt];
            if (!documento.contains(origemTxt)) documento[origemTxt] = novoCabecalho(agora.date());
            doc = documento[origemTxt];
            grid()->SetCells(ColControle, l, QString::number(doc));
        }
        const Currency quant = StrToCurr2(grid()->Cells(ColQuant, l));
        const QString docto = QString::number(doc);
        est_AtuEstoque(codigo, QStringLiteral("TR"), docto, agora, -quant, 0, 0, 0, Currency(0), Currency(0), origem, usuario,
                       seis(seq) + QStringLiteral("A"));
        est_AtuEstoque(codigo, QStringLiteral("TR"), docto, agora, quant, 0, 0, 0, Currency(0), Currency(0), destino, usuario,
                       seis(seq) + QStringLiteral("B"));
    }
}

void TFormEstTransferenciaReg::ImprimirRelatorio()
{
    // After a posting this prints the documents it created, which can be several when grouped;
    // otherwise the one being viewed. On a screen with neither, the number is 0 and nothing is
    // printed.
    const QList<int> numeros = criadas_.isEmpty() ? QList<int>{Tag()} : criadas_;
    for (int n : numeros)
        if (n > 0) RelatSimples(n);
}

void TFormEstTransferenciaReg::carrega(int numero)
{
    for (const char *b : {"btnF2", "btnF3", "btnF7"})
        if (auto *w = Controle<QPushButton>(QString::fromLatin1(b))) w->setVisible(false);
    TQuery q;
    // The same query serves the header and then the items, so the header fields must all be read
    // before est_ItensTransferencia refills it.
    est_AbreTransferencia(numero, q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    lblNumero->setText(seis(numero));
    lblEmissao->setText(q.FieldByName(QStringLiteral("EMISSAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    lblPosicao->setText(posicaoTexto(q.FieldByName(QStringLiteral("POSICAO")).AsString()));
    edtRequerente->setText(q.FieldByName(QStringLiteral("REQUERENTE")).AsString().trimmed());
    edtObs->setPlainText(q.FieldByName(QStringLiteral("OBS")).AsString());
    AcessarEnabled({edtRequerente, edtObs, edtCodigo, edtQuant, cbOrigem, cbDestino, btnIncluir, btnColetor}, false);
    est_ItensTransferencia(numero, q);
    grid()->Limpar();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString info = q.FieldByName(QStringLiteral("INFO")).AsString().trimmed();
        const Currency quant = q.FieldByName(QStringLiteral("QUANT")).AsCurrency();
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        const QString un = q.FieldByName(QStringLiteral("UN")).AsString().trimmed();
        if (local_) {
            const QString local = est_NomeLocal(q.FieldByName(QStringLiteral("LOCDEP")).AsString().trimmed());
            // An A row opens a line marked with its six-digit sequence, and the B row with the
            // same sequence supplies the destination. The A row must therefore come first; a B row
            // that finds no line is passed over.
            if (info.endsWith(QLatin1Char('A'))) {
                grid()->Adicionar({local, QString(), codigo, nome, un, CurrToStr2(quant.abs(), 3), info.left(6)});
            } else if (grid()->Locate(ColControle, info.left(6))) {
                // Locate has moved the grid to the line it found, so Row() is the line of the
                // matching exit.
                grid()->SetCells(ColDestino, grid()->Row(), local);
            }
        } else {
            // Here the sign tells the direction: 5 shows as "Loja/Depósito" and -5 as
            // "Depósito/Loja", both with quantity 5.
            grid()->Adicionar({quant >= Currency(0) ? lojaDeposito : depositoLoja, QString(), codigo, nome, un,
                               CurrToStr2(quant.abs(), 3), info});
        }
    }
}

void TFormEstTransferenciaReg::btnColetorClick()
{
    // The file brings products and quantities but no places, so the import serves direction mode,
    // and all lines take the direction now selected.
    if (local_) return;
    const QString arquivo = SelectArq(QStringLiteral("Arquivo do Coletor de Dados"), {QStringLiteral("txt")});
    if (arquivo.isEmpty()) return;
    if (!est_ImportaColetor(arquivo, QStringLiteral(","))) return;
    const QList<tEst_ItensColetor> itens = itensColetor();
    for (const tEst_ItensColetor &i : itens) {
        // The bar code is preferred and the internal code used when it is blank. Setting the text
        // from code does not fire editingFinished, so SaiCodigo is called by hand; it must run
        // before btnIncluirClick, which needs the code, balances and multiple it sets.
        edtCodigo->setText(i.codBar.trimmed().isEmpty() ? QString::number(i.codigo) : i.codBar);
        SaiCodigo();
        edtQuant->SetValor(i.quantidade);
        // a refused line stops the import there (the refusal aborts)
        btnIncluirClick();
    }
}

namespace {

// The printed stock transfer: number, date, position, requester and remarks
// in the title, one line per item from origin to destination, the count and
// the total quantity, and the signature boxes.
class TFormEstTransferenciaRelat1 : public TFormRelat
{
public:
    TFormEstTransferenciaRelat1(RelFonteMemoria &fonte, const QList<RelColuna> &colunas, const TQuery &cab, int numero,
                                qsizetype registros, Currency total)
    {
        // The report takes the address of the source, so the caller must keep it alive until the
        // preview has ended.
        SetFonte(&fonte);
        SetTitulo(QStringLiteral("Transferência de Estoque nº ") + seis(numero) + QStringLiteral(" :: Emissão: ") +
                  cab.FieldByName(QStringLiteral("EMISSAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" :: Posição: ") + posicaoTexto(cab.FieldByName(QStringLiteral("POSICAO")).AsString()) +
                  QStringLiteral("\nRequerente:  ") + cab.FieldByName(QStringLiteral("REQUERENTE")).AsString().trimmed() +
                  QStringLiteral("\nObs.: ") + cab.FieldByName(QStringLiteral("OBS")).AsString().trimmed());
        // One width per column, matched by index with the list built in RelatSimples, so a new
        // column needs a width here. With 1 between them the columns start at 0, 25, 50, 103 and
        // so on, and the last ends at 188 + 30 = 218.
        const double larguras[] = {24, 24, 52, 8, 16, 16, 24, 16, 30};
        double x = 0;
        for (int i = 0; i < colunas.size(); ++i) {
            TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + colunas[i].nome, TipoControleRelat::Rotulo,
                                         colunas[i].titulo, QRectF(x, 0, larguras[i], 4.5));
            t.fonte = RelFontePadrao(7, true);
            TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edt") + colunas[i].nome, TipoControleRelat::Campo,
                                         colunas[i].nome, QRectF(x, 0.5, larguras[i], 4));
            d.fonte = RelFontePadrao(7);
            x += larguras[i] + 1;
        }
        Adiciona(bndSumario, QStringLiteral("lblRegistros"), TipoControleRelat::Rotulo,
                 QString::number(registros) + QStringLiteral(" Registro(s)."), QRectF(0, 1, 40, 4.5));
        Adiciona(bndSumario, QStringLiteral("lblQuantTotal"), TipoControleRelat::Rotulo,
                 QStringLiteral("Quant. Total: ") + CurrToStr2(total, 3), QRectF(60, 1, 60, 4.5));
        const char *assinaturas[] = {"Estoquista", "Receptor", "Data/Hora"};
        // The boxes start at 0, 65 and 130; the blanks for date and time are placed at 130 to fall
        // under the third.
        for (int i = 0; i < 3; ++i) {
            Adiciona(bndSumario, QStringLiteral("lblAss%1").arg(i), TipoControleRelat::Rotulo, QString::fromLatin1(assinaturas[i]),
                     QRectF(i * 65, 12, 60, 4.5));
        }
        Adiciona(bndSumario, QStringLiteral("lblDataHora"), TipoControleRelat::Rotulo,
                 QStringLiteral("____ /____ /________  ____:_____"), QRectF(130, 17, 60, 4.5));
    }
};

} // namespace

void TFormEstTransferenciaReg::RelatSimples(int numero)
{
    MsgStatusEscopo fecha(QStringLiteral("Acessando os itens ..."));
    // This method is static and is also called from the consult, with no screen open, so it reads
    // the setting itself instead of using local_.
    const bool local = tConfig::EST_QUANTLOC();
    TQuery cab;
    est_AbreTransferencia(numero, cab);
    if (cab.IsEmpty()) return;
    TQuery q;
    est_ItensRelatorioTransferencia(numero, q);
    struct Linha { QString origem, destino, nome, un, aux, ean, fornec; Currency quant, venda; };
    // The map's order is the print order: by product name and then by sequence. The sequence in
    // the key also keeps two lines of the same product apart.
    std::map<std::pair<QString, QString>, Linha> linhas;   // by name and sequence
    QHash<QString, std::pair<QString, QString>> chave;      // product + sequence -> map key
    for (q.First(); !q.Eof(); q.Next()) {
        const QString info = q.FieldByName(QStringLiteral("INFO")).AsString().trimmed();
        // The letter must drop out here, so that the A and B rows of a line give the same sequence
        // and meet under one id.
        const QString seq = soNumero(info);
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        QString lugar;
        if (local) {
            const bool deposito = q.FieldByName(QStringLiteral("EST")).AsString().trimmed() == QLatin1String("D");
            lugar = deposito ? q.FieldByName(QStringLiteral("LOCDEP")).AsString() + QStringLiteral(".") +
                                   q.FieldByName(QStringLiteral("LOCDEP_NOME")).AsString().trimmed()
                             : QStringLiteral("0.INTERNO");
        } else {
            lugar = q.FieldByName(QStringLiteral("EST")).AsString().trimmed() == QLatin1String("L") ? QStringLiteral("Loja")
                                                                                                    : QStringLiteral("Depósito");
        }
        // The separator keeps different pairs apart: product 1 with sequence 23 gives 1|23 and
        // product 12 with sequence 3 gives 12|3, which would be equal without it.
        const QString id = codigo + QLatin1Char('|') + seq;
        if (info.endsWith(QLatin1Char('A'))) {
            const std::pair<QString, QString> k{q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), seq};
            Linha &ln = linhas[k];
            ln.origem = lugar;
            ln.nome = codigo + QStringLiteral(".") + k.first;
            ln.un = q.FieldByName(QStringLiteral("UN")).AsString().trimmed();
            ln.aux = q.FieldByName(QStringLiteral("CODAUX1")).AsString().trimmed();
            ln.ean = q.FieldByName(QStringLiteral("EAN")).AsString().trimmed();
            ln.fornec = q.FieldByName(QStringLiteral("FORNECEDOR")).AsString().trimmed();
            // The exit is stored negative, so -5 prints as 5.
            ln.quant = -q.FieldByName(QStringLiteral("QUANT")).AsCurrency();
            ln.venda = q.FieldByName(QStringLiteral("VENDA")).AsCurrency();
            chave[id] = k;
        } else if (chave.contains(id)) {
            // The entry adds just the place of arrival; the rest came from the exit. It is used
            // when its exit has already been read, so the order of the rows matters here as it
            // does in carrega.
            linhas[chave[id]].destino = lugar;
        }
    }
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    const QList<RelColuna> colunas = {
        {QStringLiteral("ORIGEM"), QStringLiteral("Origem")}, {QStringLiteral("DESTINO"), QStringLiteral("Destino")},
        {QStringLiteral("NOMEITEM"), QStringLiteral("Descrição")}, {QStringLiteral("UN"), QStringLiteral("Un.")},
        {QStringLiteral("QUANT"), QStringLiteral("Quant."), 0, {}, RelFormato::Decimal, 3},
        {QStringLiteral("VENDA"), QStringLiteral("Venda"), 0, {}, RelFormato::Moeda, 2},
        {QStringLiteral("EAN"), QStringLiteral("Cód.Barras")}, {QStringLiteral("CODAUX1"), QStringLiteral("Cód.Aux.")},
        {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor/Fabricante")}};
    RelFonteMemoria fonte(colunas);
    Currency total;
    for (const auto &[k, l] : linhas) {
        // The values follow the order of colunas and not that of the struct: the bar code comes
        // before the auxiliary code here, while Linha declares aux first. Both are texts, so a
        // swap would go unnoticed by the compiler.
        fonte.adicionaLinha({l.origem, l.destino, l.nome, l.un, l.quant.toDouble(), l.venda.toDouble(), l.ean, l.aux, l.fornec});
        total += l.quant;
    }
    TFormEstTransferenciaRelat1 r(fonte, colunas, cab, numero, linhas.size(), total);
    r.Visualizar();
}
