/*
 * Small dialogs that collect one choice each for the internal movement entry and keep it for the
 * caller to read after closing. The pickers expose a widget's text through an accessor that is
 * empty unless the dialog closed with OK. The period and branch import dialogs check their input
 * in ProcessarRelat, copy it to members and set ok_ just before accept(). The review of short
 * items instead answers through a shared list and flag that outlive it. Checks rely on Aviso not
 * returning, since the lines after it use the values just checked.
 */
#include "stock/movimento/DialogosMovInterna.h"
#include "stock/posting/UnitEstMovInterna.h"

#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "Cancelar" runs the dialog's own handler instead of the base's close.
template <class F>
void cancelar(TFormConfRelat2 *d, F f)
{
    if (auto *b = d->Controle<QPushButton>(QStringLiteral("btnCancelar"))) {
        // Drops the connections from the button to the dialog, so that the base's close does not
        // run beside f. This reaches only connections whose receiver is d itself. A dialog without
        // btnCancelar is left as it is.
        QObject::disconnect(b, nullptr, d, nullptr);
        QObject::connect(b, &QPushButton::clicked, d, f);
    }
}

// Text that does not match the pattern or names no real day, such as 31/02, gives an invalid
// QDate, so callers test isValid() before using it.
QDate leData(const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// ---- movement picker ------------------------------------------------------------

TFormPesquisaMovInterna::TFormPesquisaMovInterna(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Localizar Movimentação Interna"));
    setPergunta(QString());
    auto *f = new QFormLayout(pnlCampos());
    edtCodMovInt_ = NovoEdit(pnlCampos(), "edtCodMovInt", 9);
    pnlPessoa_ = NovoPainel(pnlCampos(), "pnlPessoa");
    pnlEmissao_ = NovoPainel(pnlCampos(), "pnlEmissao");
    pnlMovto_ = NovoPainel(pnlCampos(), "pnlMovto");
    f->addRow(QStringLiteral("Cod. Movimentação:"), edtCodMovInt_);
    f->addRow(QStringLiteral("Pessoa:"), pnlPessoa_);
    f->addRow(QStringLiteral("Emissão:"), pnlEmissao_);
    f->addRow(QStringLiteral("Movimentação:"), pnlMovto_);
    // The lookup hangs on leaving the field, so the three panels below the number always follow an
    // exit and not each keystroke.
    AoSairProtegido(edtCodMovInt_, [this] { edtCodMovIntExit(); });
    cancelar(this, [this] { btnCancelarClick(); });
}

void TFormPesquisaMovInterna::FormShow()
{
    // The base runs first, then the former choice is wiped, because the same dialog object may be
    // shown again.
    TFormConfRelat::FormShow();
    edtCodMovInt_->clear();
    for (QLabel *l : {pnlPessoa_, pnlEmissao_, pnlMovto_})
        l->clear();
}

// Closed any way but OK (Cancelar, Esc, the window's close), nothing was chosen.
QString TFormPesquisaMovInterna::Numero() const
{
    return result() == QDialog::Accepted ? edtCodMovInt_->text().trimmed() : QString();
}

void TFormPesquisaMovInterna::edtCodMovIntExit()
{
    // Emptied before the lookup, so a number that is not found does not keep the description of
    // the one before it.
    for (QLabel *l : {pnlPessoa_, pnlEmissao_, pnlMovto_})
        l->clear();
    TTabela *modelo = Dados().Modelo(QStringLiteral("tMovintc"));
    if (!modelo || !SQL_Browser(*modelo, edtCodMovInt_->text(), {QStringLiteral("CODIGO")}, {edtCodMovInt_}))
        return;
    TQuery q;
    // The LEFT JOINs keep the row when the person or the type is missing; that panel is then just
    // blank instead of the movement going undescribed.
    q.SetSQL(QStringLiteral("SELECT p.nome, m.emissao, t.nome AS nometipo FROM movintc m LEFT JOIN cliente p ON p.codigo = m.resp "
                            "LEFT JOIN movint t ON t.codigo = m.movint WHERE m.codigo = :c"));
    q.Param(QStringLiteral("c"), edtCodMovInt_->text().toInt());
    q.Open();
    if (q.IsEmpty())
        return;
    pnlPessoa_->setText(q.Fields(0).AsString().trimmed());
    pnlEmissao_->setText(q.Fields(1).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    pnlMovto_->setText(q.Fields(2).AsString().trimmed());
}

void TFormPesquisaMovInterna::btnCancelarClick()
{
    // Clears the number as well as closing. Numero() would be empty anyway after a cancel, but
    // edtCodMovInt_ is also open to derived classes.
    edtCodMovInt_->clear();
    close();
}

// ---- purchase picker ------------------------------------------------------------

TFormPesquisaCompra::TFormPesquisaCompra(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Localiza Compra"));
    setPergunta(QString());
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *titulo = NovoRotulo(pnlCampos(), "lblTitulo", QStringLiteral("Busca de Nota de Compra"));
    lay->addWidget(titulo);
    auto *f = new QFormLayout;
    edtNumero_ = NovoEdit(pnlCampos(), "edtNumero", 20);
    pnlFornec_ = NovoPainel(pnlCampos(), "pnlFornec");
    edtCodCompraNF_ = NovoEdit(pnlCampos(), "edtCodCompraNF");
    // Filled by the lookup alone. What the user types is the note's reference in edtNumero_, while
    // the value handed to the caller is the purchase code here.
    edtCodCompraNF_->setReadOnly(true);
    pnlValor_ = NovoPainel(pnlCampos(), "pnlValor");
    pnlData_ = NovoPainel(pnlCampos(), "pnlData");
    f->addRow(QStringLiteral("Número NF:"), edtNumero_);
    f->addRow(QStringLiteral("Fornecedor:"), pnlFornec_);
    f->addRow(QStringLiteral("Código NF:"), edtCodCompraNF_);
    f->addRow(QStringLiteral("Valor:"), pnlValor_);
    f->addRow(QStringLiteral("Data Entrada:"), pnlData_);
    lay->addLayout(f);
    AoSairProtegido(edtNumero_, [this] { edtNumeroExit(); });
    cancelar(this, [this] { btnCancelarClick(); });
}

void TFormPesquisaCompra::FormShow()
{
    TFormConfRelat::FormShow();
    edtNumero_->clear();
    edtCodCompraNF_->clear();
    for (QLabel *l : {pnlFornec_, pnlValor_, pnlData_})
        l->clear();
    // The search starts from the reference, so the cursor is put there each time the dialog opens.
    edtNumero_->setFocus();
}

// Returns the code found by the lookup, not the typed reference. Closing by Esc or the window's
// button gives an empty text even if a purchase had been found.
QString TFormPesquisaCompra::CodigoCompra() const
{
    return result() == QDialog::Accepted ? edtCodCompraNF_->text().trimmed() : QString();
}

// Searches closed purchases (posicao 'F') whose reference contains the typed text, then describes
// the chosen one by its code. An empty field returns at once and leaves the panels alone.
void TFormPesquisaCompra::edtNumeroExit()
{
    const QString t = edtNumero_->text().trimmed();
    if (t.isEmpty())
        return;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tCompra"));
    if (!modelo)
        return;
    bool achou = false;
    {
        // the reference typed is a bound value of the lookup's restriction
        RestricaoConsulta r(QStringLiteral("(compra.posicao = 'F' AND compra.refcia LIKE :ref)"),
                            {{QStringLiteral("ref"), QStringLiteral("%") + t + QStringLiteral("%")}});
        // The search text passed is empty because the filter sits in the restriction: typing 123
        // looks for references LIKE %123%. The inner block ends the restriction right after the
        // lookup, before the query below.
        achou = SQL_Browser(*modelo, QString(), {QStringLiteral("CODIGO")}, {edtCodCompraNF_});
    }
    // The field is rewritten with soNumero(t) whether or not a purchase was found; t keeps what
    // was typed, so the lookup above still used the full text.
    edtNumero_->setText(soNumero(t));
    if (!achou)
        return;
    // The lookup returns just the code, so supplier, total and entry date are read here with a
    // second query.
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT c.codigo, p.nome, c.total, c.refcia, c.dtentrada FROM compra c "
                            "LEFT JOIN cliente p ON p.codigo = c.resp WHERE c.codigo = :c"));
    q.Param(QStringLiteral("c"), edtCodCompraNF_->text().toInt());
    q.Open();
    if (q.IsEmpty())
        return;
    pnlFornec_->setText(q.Fields(1).AsString().trimmed());
    pnlValor_->setText(CurrToStr2(2, q.Fields(2).AsCurrency()));
    pnlData_->setText(q.Fields(4).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFormPesquisaCompra::btnCancelarClick()
{
    // The found code is dropped before closing, so it does not linger in the field if the dialog
    // is shown again.
    edtCodCompraNF_->clear();
    close();
}

// ---- CSV file ----------------------------------------------------------------------

TFormEstMovInterna_ImportCSV::TFormEstMovInterna_ImportCSV(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Importar produtos"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Importar produtos do arquivo CSV"), pnlCampos()));
    lay->addWidget(new QLabel(QStringLiteral("Informe o caminho do arquivo:"), pnlCampos()));
    auto *linha = new QHBoxLayout;
    edtArq_ = NovoEdit(pnlCampos(), "edtArq");
    auto *b = NovoBotao(pnlCampos(), "btnArquivo", QStringLiteral("..."));
    linha->addWidget(edtArq_);
    linha->addWidget(b);
    lay->addLayout(linha);
    AoClicarProtegido(b, [this] { btnArquivoClick(); });
    cancelar(this, [this] { btnCancelarClick(); });
}

// Returns the path as typed or chosen. The dialog does not open the file, so a wrong path shows up
// where the caller reads it.
QString TFormEstMovInterna_ImportCSV::Arquivo() const
{
    return result() == QDialog::Accepted ? edtArq_->text().trimmed() : QString();
}

void TFormEstMovInterna_ImportCSV::btnArquivoClick()
{
    const QString f = Dialogos::SelecionaArquivo(QStringLiteral("Seleção de arquivo .CSV"),
                                                 QStringLiteral("Arquivo delimitado por vírgula (*.csv)"));
    // Giving up the file chooser returns an empty name, and a path already in the field is then
    // kept.
    if (!f.isEmpty())
        edtArq_->setText(f);
}

void TFormEstMovInterna_ImportCSV::btnCancelarClick()
{
    // nothing to read once the dialog is given up
    edtArq_->clear();
    close();
}

// ---- items sold by a branch ------------------------------------------------------

TFormEstMovInterna_ItensVendidosPorFilial::TFormEstMovInterna_ItensVendidosPorFilial(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Itens Vendidos por Filial"));
    auto *f = new QFormLayout(pnlCampos());
    auto *datas = new QHBoxLayout;
    edtDt1_ = NovoEdit(pnlCampos(), "edtDt1", 10);
    edtDt2_ = NovoEdit(pnlCampos(), "edtDt2", 10);
    datas->addWidget(edtDt1_);
    datas->addWidget(edtDt2_);
    f->addRow(QStringLiteral("Data Inicial/Final:"), datas);
    auto *fil = new QHBoxLayout;
    edtFilial_ = NovoEdit(pnlCampos(), "edtFilial", 4);
    pnlFilial_ = NovoPainel(pnlCampos(), "pnlFilial");
    fil->addWidget(edtFilial_);
    fil->addWidget(pnlFilial_, 1);
    f->addRow(QStringLiteral("Filial:"), fil);
    AoSairProtegido(edtFilial_, [this] { edtFilialExit(); });
}

// Clears the fields on display but not ok_ or the stored period, which still belong to the last
// confirmed run.
void TFormEstMovInterna_ItensVendidosPorFilial::FormShow()
{
    TFormConfRelat::FormShow();
    for (QLineEdit *e : {edtDt1_, edtDt2_, edtFilial_})
        e->clear();
    pnlFilial_->clear();
}

void TFormEstMovInterna_ItensVendidosPorFilial::edtFilialExit()
{
    // An empty branch skips the lookup here; the required-field check happens in ProcessarRelat.
    if (edtFilial_->text().trimmed().isEmpty())
        return;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tFiliais"));
    if (!modelo)
        return;
    // The restriction holds until r leaves scope at the end of the method, so it covers the lookup
    // below and keeps the session's own branch out of the list.
    RestricaoConsulta r(QStringLiteral("(filiais.codigo <> :atual)"), {{QStringLiteral("atual"), SessaoAtual().codFilial}});
    SQL_Browser(*modelo, edtFilial_->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtFilial_, pnlFilial_});
}

// Runs on OK. The required fields come first, then the dates are parsed, then compared. The
// members change only after these checks pass, so a refused attempt leaves the former results
// untouched.
void TFormEstMovInterna_ItensVendidosPorFilial::ProcessarRelat()
{
    VerificaEdits({edtDt1_, edtDt2_, edtFilial_}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Filial")});
    const QDate d1 = leData(edtDt1_->text()), d2 = leData(edtDt2_->text());
    if (!d1.isValid() || !d2.isValid())
        Aviso(QStringLiteral("Data inválida."));
    // Equal dates pass, which allows a period of a single day.
    if (d1 > d2)
        Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    dt1_ = d1;
    dt2_ = d2;
    filial_ = edtFilial_->text().toInt();
    ok_ = true;
    accept();
}

// ---- branch movement import ----------------------------------------------------------

TFormEstMovInterna_Import::TFormEstMovInterna_Import(QWidget *parent) : TFormConfRelat(parent)
{
    setWindowTitle(QStringLiteral("Importação de Movimentação Interna"));
    setPergunta(QString());
    auto *f = new QFormLayout(pnlCampos());
    edtNumero_ = NovoEdit(pnlCampos(), "edtNumero", 6);
    pnlDtStatus_ = NovoPainel(pnlCampos(), "pnlDtStatus");
    pnlMovto_ = NovoPainel(pnlCampos(), "pnlMovto");
    pnlObs_ = NovoPainel(pnlCampos(), "pnlObs");
    f->addRow(QStringLiteral("Número:"), edtNumero_);
    f->addRow(QStringLiteral("Dt.Status:"), pnlDtStatus_);
    f->addRow(QStringLiteral("Movimento:"), pnlMovto_);
    f->addRow(QStringLiteral("Observação:"), pnlObs_);
}

// Reads the movement, shows it, refuses it if it cannot be imported and asks for confirmation.
// Declining leaves the dialog open with ok_ unset, so another number can be tried.
void TFormEstMovInterna_Import::ProcessarRelat()
{
    VerificaEdits({edtNumero_}, {QStringLiteral("Número")});
    const int n = edtNumero_->text().toInt();
    TQuery q;
    // filiais is joined twice: f names the branch the movement comes from (codfil), d the one it
    // is directed to (filop).
    q.SetSQL(QStringLiteral("SELECT m.posicao, m.codfil, m.filop, m.dtstatus, m.obs, t.nome AS nometipo, f.nome AS nomefil, "
                            "d.nome AS nomedest FROM movintc m LEFT JOIN movint t ON t.codigo = m.movint "
                            "LEFT JOIN filiais f ON f.codigo = m.codfil LEFT JOIN filiais d ON d.codigo = m.filop WHERE m.codigo = :c"));
    q.Param(QStringLiteral("c"), n);
    q.Open();
    if (q.IsEmpty())
        Aviso(QStringLiteral("Registro não encontrado."));
    auto txt = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    const QString dt = q.FieldByName(QStringLiteral("dtstatus")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    // The panels are filled before the checks, so the user sees which movement is being refused.
    pnlDtStatus_->setText(dt);
    pnlMovto_->setText(txt("nometipo"));
    pnlObs_->setText(txt("obs"));
    const QString posicao = txt("posicao").toUpper();
    // Only position "T" goes on. The message shows the position's name from est_NomePosicaoMovInt,
    // not its letter.
    if (posicao != QLatin1String("T"))
        Aviso(QStringLiteral("A operação está disponível somente para os movimentos em \"Trânsito\".\nPosição do Momento nº %1:  \"%2\".")
                  .arg(n)
                  .arg(est_NomePosicaoMovInt(posicao)));
    if (q.FieldByName(QStringLiteral("codfil")).AsInteger() == SessaoAtual().codFilial)
        Aviso(QStringLiteral("Não é possível importar movimento de mesma filial."));
    const int destino = q.FieldByName(QStringLiteral("filop")).AsInteger();
    // A filop of 0 means the movement is directed to no branch and may be imported here. With
    // filop 3, a session in branch 2 is refused and one in branch 3 goes on.
    if (destino > 0 && destino != SessaoAtual().codFilial)
        Aviso(QStringLiteral("O Movimento nº %1 está direcionado a \"%2\".").arg(n).arg(txt("nomedest")));
    QString texto = QStringLiteral("Confirma importação do Movimento nº %1 ?\n\n   Processamento:  %2\n   Movimento:  %3\n")
                        .arg(n)
                        .arg(dt, txt("nometipo"));
    if (!txt("nomefil").isEmpty())
        texto += QStringLiteral("   Origem:  ") + txt("nomefil") + QStringLiteral("\n");
    // Appended with + and not through arg(), so a text such as %1 inside the note is shown as
    // written.
    texto += QStringLiteral("   Obs.:  ") + txt("obs");
    if (!pergunta(texto))
        return;
    numero_ = n;
    ok_ = true;
    accept();
}

// ---- review of short items ---------------------------------------------------------------

QList<tItemApagado> &tItensApagados()
{
    // One list for the whole program, created on first use. The review dialog fills it and the
    // entry form empties it after removing the rows.
    static QList<tItemApagado> lista;
    return lista;
}

bool &flagItensApagados()
{
    // Set together with the list. While it is false the entry form ignores the list, whatever it
    // holds.
    static bool flag = false;
    return flag;
}

TFormEstMovInternaChecaItem::TFormEstMovInternaChecaItem(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Atenção"));
    SetModeDelete();
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *aviso = NovoRotulo(pnlCampos(), "lblAviso", QStringLiteral("Itens com saldo insuficiente."));
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lay->addWidget(aviso);
    auto *tudo = NovoBotao(pnlCampos(), "btnApagarTudo", QStringLiteral("Apagar tudo"));
    tudo->setToolTip(QStringLiteral("Apagar todos os itens lançados"));
    lay->addWidget(tudo);
    AoClicarProtegido(tudo, [this] { btnApagarTudoClick(); });
    // There is nothing to save here: removals reach the entry form through the shared list, so F7
    // is hidden.
    if (QWidget *f7 = Controle(QStringLiteral("btnF7")))
        f7->setVisible(false);
    if (auto *fechar = Controle<QPushButton>(QStringLiteral("btnFechar")))
        fechar->setText(QStringLiteral("Fechar"));
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Grade"),
                        QStringLiteral("Cor"), QStringLiteral("Lote"), QStringLiteral("Ponto de Estoque"), QStringLiteral("Quantidade"),
                        QStringLiteral("Qt. Loja"), QStringLiteral("Qt. Depósito"), QStringLiteral("Saldo")});
    // Columns of features that are switched off get a width of -1. The shop and warehouse
    // quantities appear only with a warehouse and without stock points, since with points the
    // balance belongs to the row's own point.
    const bool gc = tConfig::Est_GradeCor(), locais = tConfig::EST_QUANTLOC();
    const bool lojaDep = tConfig::EST_ESTOQUEDEPOSITO() && !locais;
    grid()->SetLarguras({55, 200, 23, gc ? 45 : -1, gc ? 45 : -1, tConfig::EST_LOTE() ? 90 : -1, locais ? 155 : -1, 65,
                         lojaDep ? 65 : -1, lojaDep ? 65 : -1, 65});
    grid()->ExpandirColuna(1);
}

void TFormEstMovInternaChecaItem::FormShow() { TFormRegLancto::FormShow(); }

void TFormEstMovInternaChecaItem::Adiciona(const Linha &l)
{
    // The order must match the titles set in the constructor, because procDelete and
    // btnApagarTudoClick read the cells by number.
    grid()->Adicionar({l.codigo, l.nome, l.un, l.grade, l.cor, l.lote, l.ponto, l.quant, l.loja, l.deposito, l.saldo});
}

// Records the selected row by columns 0, 3, 4, 5 and 6: code, grade, color, lot and stock point.
// The entry form later looks for a row showing these same texts, so they are copied exactly as
// displayed.
void TFormEstMovInternaChecaItem::procDelete()
{
    tGrade *g = grid();
    const int r = g->Row();
    tItensApagados() << tItemApagado{g->Cells(0, r), g->Cells(3, r), g->Cells(4, r), g->Cells(5, r), g->Cells(6, r)};
    flagItensApagados() = true;
}

void TFormEstMovInternaChecaItem::btnApagarTudoClick()
{
    if (!pergunta(QStringLiteral("Confirmar exclusão de todos")))
        return;
    tGrade *g = grid();
    tItensApagados().clear();
    // Row 0 holds the titles, so data starts at 1. Rows without a code are skipped, as there is no
    // item behind them.
    for (int r = 1; r < g->RowCount(); ++r)
        if (!g->Cells(0, r).trimmed().isEmpty())
            tItensApagados() << tItemApagado{g->Cells(0, r), g->Cells(3, r), g->Cells(4, r), g->Cells(5, r), g->Cells(6, r)};
    g->Limpar();
    flagItensApagados() = true;
}
