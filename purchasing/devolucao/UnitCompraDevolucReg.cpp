/*
 * Records returns of purchased goods to the supplier and lists them. In the entry screen an
 * invoice number finds the purchase, mostra loads it into atual_ and the grid, F6 writes the
 * returned quantities into the grid, and Devolucao() joins both again for checking and saving. The
 * consult screen searches by period and position, cancels a return, and opens the entry or the
 * invoice through two replaceable functions. The invoice path hands its data over in global NF-e
 * state, so that state must be filled before the invoice form is created.
 */
#include "purchasing/devolucao/UnitCompraDevolucReg.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }
// Whole quantities are shown without decimals, so 12 gives "12"; a value such as 2.5 is formatted
// with three decimals.
QString quantidade(Currency q) { return q == q.rounded(0) ? QString::number(q.toInt()) : CurrToStr2(q, 3); }

void lancamentoPadrao(int devolucao) { AbrirForm<TFormCompraDevolucReg>(devolucao); }

// Opens the invoice form for the given returns. The prepared items, the global mode flag and the
// form itself have to come in this order.
void notaPadrao(const QList<int> &devolucoes)
{
    const int fornecedor = PreparaNotaDevolucao(devolucoes);
    // The supplier is not needed here because PreparaNotaDevolucao has already stored it in
    // NfeNota.CodPessoa.
    Q_UNUSED(fornecedor);
    ModoDevolucaoCompra = true;
    // The destructor resets the mode flag on every way out, including an exception. As volta is
    // declared before the form, the form is destroyed while the flag is still set.
    struct Volta
    {
        ~Volta() { ModoDevolucaoCompra = false; }
    } volta;
    TFormFisco_NfReg f(TFormPadrao::JanelaPrincipal());
    CodAnexos.clear();
    for (int d : devolucoes) f.incReferencia(d, QStringLiteral("F"));
    f.edtEmissao->SetData(QDate::currentDate());
    f.edtDtSaida->SetData(QDate::currentDate());
    f.SetTag(0);
    Dialogos::Executa(f);
}

}  // namespace

// Loads the items of the returns into the global invoice data and gives back the supplier, which
// ItensNotaDevolucao fills in through its reference argument.
int PreparaNotaDevolucao(const QList<int> &devolucoes)
{
    int fornecedor = 0;
    const QList<tItemNotaDevolucao> itens = ItensNotaDevolucao(devolucoes, fornecedor);
    // Empties the item list only after the returns have been read, so items of an earlier invoice
    // do not mix with these.
    fisco_IniciaNfeItens();
    for (const tItemNotaDevolucao &i : itens) {
        const int k = fisco_AddNfeItem(i.codprod, i.operacao, i.pisCofins, i.quant, i.unitario, Currency(), Currency(), Currency());
        // The reference is taken afresh for each item, since adding another one may move the
        // list's elements. The tax values are set after the add, so those of the return replace
        // whatever fisco_AddNfeItem put in these fields.
        tNfeItens &n = NfeItens[k];
        n.BaseIcms = i.baseIcms;
        n.AliqIcms = i.aliqIcms;
        n.MvaSt = i.mva;
        n.BaseSt = i.baseSt;
        n.ValorIpi = i.valorIpi;
        n.AliqIpi = i.aliqIpi;
        n.Un = i.un;
    }
    NfeNota.Operacao = QStringLiteral("S");
    NfeNota.Natureza = S("DEVOLUÇÃO");
    NfeNota.CodPessoa = fornecedor;
    return fornecedor;
}

// --- entry ---------------------------------------------------------------------------

TFormCompraDevolucReg::TFormCompraDevolucReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormCompraDevolucReg"));
    setWindowTitle(S("Devolução a Fornecedor"));
    SetAfterNovo(true);
    SetSubProcesso(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    edtCodigo = NovoPainel(p, "edtCodigo");
    edtData = NovoControle<TEditDate>(p, "edtData");
    lblPosicao = NovoPainel(p, "lblPosicao");
    edtNumero = NovoEditDigitos(p, "edtNumero", 9);
    lblDtEntrada = NovoPainel(p, "lblDtEntrada");
    lblFornecedor = NovoPainel(p, "lblFornecedor");
    lblValor = NovoPainel(p, "lblValor");
    edtObs = NovoEdit(p, "edtObs", 200);
    // Hidden labels that hold the full reference and the key of the purchase; mostra fills them
    // and ProcAfterNovo clears them.
    getRefcia = NovoRotulo(p, "getRefcia");
    getRefcia->hide();
    getPk = NovoRotulo(p, "getPk");
    getPk->hide();
    // One row per field: l and c place the label, the control goes in column c + 1, and larg is
    // the number of columns the control spans. The supplier, at 2, 0, 5, thus fills columns 1 to
    // 5.
    struct Campo
    {
        const char *nome, *texto;
        QWidget *w;
        int l, c, larg;
    };
    const Campo campos[] = {{"lblRotCodigo", "Número:", edtCodigo, 0, 0, 1},     {"lblRotData", "Data:", edtData, 0, 2, 1},
                            {"lblRotPosicao", "Posição:", lblPosicao, 0, 4, 1},  {"lblRotNumero", "Nota Fiscal Número:", edtNumero, 1, 0, 1},
                            {"lblRotDtEntrada", "Dt.Entrada:", lblDtEntrada, 1, 2, 1}, {"lblRotValor", "Valor:", lblValor, 1, 4, 1},
                            {"lblRotFornecedor", "Fornecedor:", lblFornecedor, 2, 0, 5}, {"lblRotObs", "Observação:", edtObs, 3, 0, 5}};
    for (const Campo &c : campos) {
        auto *r = NovoRotulo(p, c.nome, S(c.texto));
        r->setBuddy(c.w);
        g->addWidget(r, c.l, c.c);
        g->addWidget(c.w, c.l, c.c + 1, 1, c.larg);
    }
    auto *f6 = NovoBotao(p, "btnF6", S("F6 - Informar quantidade para devolução."));
    g->addWidget(f6, 4, 0, 1, 3);
    connect(f6, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    AoSairProtegido(edtNumero, [this] { edtNumeroExit(); });
    // This order must match the values mostra adds to each row and the cDevolvido index, which
    // Devolucao() and btnF6Click use to read and write the returned quantity.
    grid()->SetColunas({S("Seq."), S("Código"), S("Descrição"), S("Quantidade"), S("Devolvido"), S("Total Devolvido"), S("Custo"),
                        S("Lote"), S("Cor"), S("Grade")});
    grid()->SetLarguras({25, 60, 480, 65, 65, 80, -1, -1, -1, -1});
}

void TFormCompraDevolucReg::FormShow()
{
    TFormRegLancto::FormShow();
    // A new entry stops here and keeps its buttons; a Tag above 0 shows a saved return.
    if (Tag() <= 0) return;
    MsgStatusEscopo s(S("Aguarde..."));
    // Besides blocking typing, this makes edtNumeroExit return at once, so leaving the field
    // cannot replace the saved return with a purchase.
    edtNumero->setEnabled(false);
    for (const char *b : {"btnF3", "btnF6", "btnF7"})
        if (auto *w = Controle<QPushButton>(QLatin1String(b))) w->hide();
    mostra(CarregaDevolucaoCompra(Tag()));
}

void TFormCompraDevolucReg::ProcAfterNovo()
{
    // Drops the previous purchase; otherwise its items and codcompra would still be there for
    // procSubProcesso and the save.
    atual_ = tDevolucaoCompra();
    grid()->Limpar();
    LimparCampos();
    for (QLabel *l : {edtCodigo, lblDtEntrada, lblFornecedor, lblValor, getRefcia, getPk}) l->clear();
    edtData->SetData(QDate::currentDate());
    lblPosicao->setText(S("Lançamento"));
    // Enabled before the focus is set, because a disabled widget cannot take it.
    edtNumero->setEnabled(true);
    edtNumero->setFocus();
}

// Shows either a purchase just chosen or a saved return, and makes it the base that Devolucao()
// starts from.
void TFormCompraDevolucReg::mostra(const tDevolucaoCompra &d)
{
    atual_ = d;
    getRefcia->setText(d.refcia);
    getPk->setText(QString::number(d.codcompra));
    lblDtEntrada->setText(d.dtEntrada.toString(QStringLiteral("dd/MM/yyyy")));
    lblFornecedor->setText(u' ' + d.nomeFornec);
    lblValor->setText(CurrToStr2(d.valor, 2) + u' ');
    // Only the last nine characters fit the field: "001000012345" shows as "000012345". The full
    // reference stays in getRefcia.
    edtNumero->setText(d.refcia.right(9));
    // A purchase not yet returned has no number, so the date and note already on the screen are
    // left as they are.
    if (d.codigo > 0) {
        edtCodigo->setText(QString::number(d.codigo));
        edtData->SetData(d.data);
        lblPosicao->setText(d.posicao == QLatin1String("C") ? S("Cancelado") : S("Fechado"));
        edtObs->setText(d.obs);
    }
    grid()->Limpar();
    // Zero quantities are shown as blanks, so only products with something returned stand out in
    // those two columns.
    for (const tItemDevolucao &it : d.itens)
        grid()->Adicionar({it.seq, QString::number(it.codprod), it.nome, quantidade(it.quant),
                           it.devolvido.isZero() ? QString() : quantidade(it.devolvido),
                           it.totalDevolvido.isZero() ? QString() : quantidade(it.totalDevolvido), it.custo.toDecimalText(4),
                           QString::number(it.lote), QString::number(it.cor), QString::number(it.grade)});
    if (!grid()->Vazia()) grid()->SetRow(1);
}

// Finds the purchase for the typed invoice number and loads it once the user agrees. A disabled or
// empty field is ignored, so leaving it blank raises no message.
void TFormCompraDevolucReg::edtNumeroExit()
{
    if (!edtNumero->isEnabled() || edtNumero->text().trimmed().isEmpty()) return;
    const int compra = LocalizaCompraDevolucao(edtNumero->text());
    if (compra <= 0) Aviso(S("Registro não encontrado."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT refcia FROM compra WHERE codigo = :c"), {{QStringLiteral("c"), compra}}, &q);
    // The number found is shown before the question, so the user confirms the real invoice and not
    // just what was typed. Answering no leaves the loaded items alone.
    edtNumero->setText(q.Fields(0).AsString().trimmed().right(6));
    if (!pergunta(S("Confirma seleção?"))) return;
    MsgStatusEscopo s(S("Aguarde..."));
    mostra(CarregaCompraDevolucao(compra));
}

// Builds the return as it stands on the screen: a copy of atual_ with the date, note and returned
// quantities taken from the controls. atual_ itself is not changed.
tDevolucaoCompra TFormCompraDevolucReg::Devolucao() const
{
    tDevolucaoCompra d = atual_;
    d.data = edtData->Data();
    d.obs = edtObs->text().trimmed();
    // Row 0 is the heading, so item i is in row i + 1; three items need a RowCount of at least 4.
    // The second test stops the loop if the grid has fewer rows.
    for (int i = 0; i < d.itens.size() && i + 1 < grid()->RowCount(); ++i)
        d.itens[i].devolvido = StrToCurr2(grid()->Cells(cDevolvido, i + 1));
    return d;
}

void TFormCompraDevolucReg::btnF6Click()
{
    if (grid()->Vazia()) Aviso(S("Registro não selecionado."));
    const int l = grid()->Row();
    // Read through Devolucao() rather than atual_, so a quantity already entered for this row is
    // taken into account. value() returns an empty item instead of failing if the row is out of
    // range.
    const tItemDevolucao it = Devolucao().itens.value(l - 1);
    TQuery q;
    // The balance adds both stock columns for the session's branch and counts a null as 0: 5 and
    // null give 5. A product with no row there has a balance of zero.
    SQL_Consulta(QStringLiteral("SELECT COALESCE(qtl, 0) + COALESCE(qtd, 0) FROM estqt WHERE codprod = :c AND codfil = :f"),
                 {{QStringLiteral("c"), it.codprod}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    const Currency saldo = q.IsEmpty() ? Currency() : q.Fields(0).AsCurrency();
    QString valor = quantidade(PropostaDevolucao(it, saldo));
    if (!InputQuery(S("Atenção"), S("Qtde. para devolução de: \n") + it.nome.trimmed() + u':', valor))
        Aviso(S("Registro de devolução não confirmado."));
    // ok tells unreadable text from a typed 0, which is handled below as a quantity of its own.
    bool ok = false;
    const Currency quant = ::StrToCurr2(valor, &ok);
    if (!ok) Aviso(S("Quantidade não informada ou inválida."));
    // Runs before the grid is written, so a refused quantity leaves the row as it was.
    ChecaQuantidadeDevolucao(it, quant, saldo);
    // Zero is written as a blank, which takes the product out of the return again.
    grid()->SetCells(cDevolvido, l, quant.isZero() ? QString() : quantidade(quant));
}

void TFormCompraDevolucReg::procSubProcesso()
{
    VerificaEdits({edtNumero}, {S("Número")});
    if (atual_.codcompra <= 0) Aviso(S("Documento fiscal não selecionado."));
    // It is enough that one item has a quantity: 0, 0 and 2 add up to 2 and pass, while a grid
    // left blank adds up to zero and is refused.
    Currency total;
    for (const auto &it : Devolucao().itens) total += it.devolvido;
    if (total.isZero()) Aviso(S("Registro de devolução não informado."));
}

void TFormCompraDevolucReg::processaF7()
{
    tDevolucaoCompra d = Devolucao();
    SalvarDevolucaoCompra(d);
}

// --- consult ---------------------------------------------------------------------------

TFormCompraDevolucCon::Telas &TFormCompraDevolucCon::telas()
{
    // Starts with the standard screens, so the consult works even if SetTelas is never called.
    static Telas t{lancamentoPadrao, notaPadrao};
    return t;
}

void TFormCompraDevolucCon::SetTelas(Telas t)
{
    // A function left empty falls back to the standard one; the buttons call these functions
    // without testing them.
    telas() = {t.lancamento ? t.lancamento : lancamentoPadrao, t.nota ? t.nota : notaPadrao};
}

TFormCompraDevolucCon::TFormCompraDevolucCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormCompraDevolucCon"));
    setWindowTitle(S("Devoluções a Fornecedor"));
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxPosicao = NovaLista(p, "boxPosicao", {S("Geral"), S("Fechado"), S("Cancelado")});
    auto *r1 = NovoRotulo(p, "lblDatas", S("Data Inicial/Final:"));
    r1->setBuddy(edtDt1);
    auto *r2 = NovoRotulo(p, "lblPosicao", S("Posição:"));
    r2->setBuddy(boxPosicao);
    g->addWidget(r1, 0, 0);
    g->addWidget(edtDt1, 0, 1);
    g->addWidget(edtDt2, 0, 2);
    g->addWidget(r2, 0, 3);
    g->addWidget(boxPosicao, 0, 4);
    g->addWidget(NovoBotaoProtegido(p, "btnPesquisar", S("Pesquisar"), [this] { btnPesquisarClick(); }), 0, 5);
    g->addWidget(NovoRotulo(p, "lblCtrl", S("Use Ctrl para selecionar varios registros.")), 1, 0, 1, 4);
    g->addWidget(NovoBotaoProtegido(p, "btnF3", S("F3 - Cancela Devolução"), [this] { btnF3Click(); }), 1, 4);
    g->addWidget(NovoBotaoProtegido(p, "btnNFe", S("NF-e"), [this] { btnNFeClick(); }), 1, 5);
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });
    dbGrid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // the rows in the order they were selected
    if (auto *sel = dbGrid()->selectionModel())
        connect(sel, &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection &novos, const QItemSelection &saidos) {
            // Positions are kept as data set rows, not grid rows. The indexes come one per cell,
            // so the same row turns up once for each column, and the contains test keeps it from
            // being listed twice. Choosing row 4 and then row 1 leaves 4, 1.
            for (const QModelIndex &i : saidos.indexes()) ordemSelecao_.removeAll(dbGrid()->Modelo()->LinhaDoDataSet(i.row()));
            for (const QModelIndex &i : novos.indexes()) {
                const int linha = dbGrid()->Modelo()->LinhaDoDataSet(i.row());
                if (!ordemSelecao_.contains(linha)) ordemSelecao_ << linha;
            }
        });
    PeriodoDoMes(edtDt1, edtDt2);
}

void TFormCompraDevolucCon::btnPesquisarClick()
{
    VerificaPeriodo(edtDt1, edtDt2);
    tFiltroDevolucoes f;
    f.inicio = edtDt1->Data();
    f.fim = edtDt2->Data();
    // Relies on the order of the items in boxPosicao: 1 is Fechado, 2 is Cancelado, and the
    // general entry leaves the position empty.
    f.posicao = boxPosicao->currentIndex() == 1 ? QStringLiteral("F") : boxPosicao->currentIndex() == 2 ? QStringLiteral("C") : QString();
    QList<QPair<QString, QVariant>> p;
    const QString sql = SqlConsultaDevolucoes(f, p);
    SetTituloRelatorio(S("Devoluções a Fornecedor entre ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + S(" a ") +
                       f.fim.toString(QStringLiteral("dd/MM/yyyy")) + S(" em Posição ") + boxPosicao->currentText() + u'.');
    // The stored rows belong to the old result and would point to other returns after the new
    // search.
    ordemSelecao_.clear();
    ConsultaSQL(sql, true, p);
}

void TFormCompraDevolucCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    const struct
    {
        const char *campo, *rotulo;
    } rotulos[] = {{"codigo", "Código"},        {"data", "Data"},         {"numero", "Número"},
                   {"nf", "Nt. Fiscal"},        {"posicao", "Posição"},   {"codfornec", "Cód.Fornecedor"},
                   {"fornecedor", "Fornecedor"}, {"codusuario", "Cód.Usuário"}, {"usuario", "Usuário"},
                   {"codfilial", "Cód.Filial"}, {"filial", "Filial"}};
    for (const auto &r : rotulos)
        if (TField *c = tQry.FindField(QLatin1String(r.campo))) c->SetDisplayLabel(S(r.rotulo));
    for (const char *oculto : {"codcompra", "codfornec", "codusuario", "codfilial", "filial"})
        if (TField *c = tQry.FindField(QLatin1String(oculto))) c->SetVisible(false);
    // Changes only the text shown; the field keeps its letter. A value other than C or F appears
    // as it is stored.
    if (TField *c = tQry.FindField(QStringLiteral("posicao")))
        c->SetOnGetText([](const TField &f) {
            const QString p = f.AsString().trimmed();
            return p == QLatin1String("C") ? S("Cancelado") : p == QLatin1String("F") ? S("Fechado") : p;
        });
    dbGrid()->Recarrega();
}

// Gives 0 when there is no result or it is empty, which the callers take as nothing to do.
int TFormCompraDevolucCon::DevolucaoAtual() const
{
    if (!EmResultado() || tQry.IsEmpty()) return 0;
    return tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
}

// With fewer than two rows selected the current record is used. With more, the numbers come in the
// order in which the rows were selected, and that is the order the invoice receives.
QList<int> TFormCompraDevolucCon::Selecionadas() const
{
    if (ordemSelecao_.size() < 2) return DevolucaoAtual() > 0 ? QList<int>{DevolucaoAtual()} : QList<int>();
    QList<int> codigos;
    // Reading the other rows means moving the cursor of tQry in a const method, so the position is
    // saved first and restored at the end.
    TQuery &q = const_cast<TQuery &>(tQry);
    const int atual = q.RecNo();
    for (int linha : ordemSelecao_) {
        // The stored rows count from 0 and RecNo from 1: row 0 is record 1.
        q.SetRecNo(linha + 1);
        codigos << q.FieldByName(QStringLiteral("codigo")).AsInteger();
    }
    q.SetRecNo(atual);
    return codigos;
}

void TFormCompraDevolucCon::btnF3Click()
{
    const int d = DevolucaoAtual();
    if (d == 0) return;
    if (!pergunta(S("Confirma cancelamento?"))) return;
    CancelaDevolucaoCompra(d);
    refreshInterno();
}

void TFormCompraDevolucCon::btnF5Click() { telas().lancamento(0); }

void TFormCompraDevolucCon::btnF6Click()
{
    // A number above 0 opens the saved return for viewing, while F5 passes 0 for a new entry.
    if (const int d = DevolucaoAtual()) telas().lancamento(d);
}

void TFormCompraDevolucCon::btnNFeClick()
{
    const QList<int> d = Selecionadas();
    if (d.isEmpty()) return;
    telas().nota(d);
    refreshInterno();
}
