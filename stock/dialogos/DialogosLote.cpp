/*
 * Asks how a launched quantity splits over lots or over sizes and colours, keeping the answer in
 * grid cells until it is confirmed. The lot dialog needs SetParametros before it is shown, since
 * the show step loads the rows from those values; Enter then fills the launched column, and
 * btnF7Click hands the rows to est_ConcluiDivisaoLote, which can refuse them with an exception.
 * The lot registration leaves its lot in loteAtual(), where the lot dialog picks it up. The size
 * and colour dialog loads in its constructor and answers through gradesCorLancadas() and the
 * shared balance values.
 */
#include "stock/dialogos/DialogosLote.h"

#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"
#include "stock/dialogos/TelasEstoque.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace {

// A blank cell counts as zero, so rows without a quantity add nothing to the sums.
Currency leQuantidade(const QString &t) { return t.trimmed().isEmpty() ? Currency(0) : StrToCurr2(t); }

QString textoQt(Currency q, bool inteira) { return inteira ? QString::number(q.toInt()) : est_TextoQuantidade(q); }

} // namespace

// ------------------------------------------------------------------ lots

TFormEstInformaLote::TFormEstInformaLote(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Definições de Lote"));
    SetNoTransaction();
    auto *lay = new QFormLayout(pnlCampos());
    lblQt_ = NovoRotulo(pnlCampos(), "lblQtMovimentar");
    lblADefinir_ = NovoRotulo(pnlCampos(), "lblADefinir");
    lblDescricao_ = NovoRotulo(pnlCampos(), "lblDescricao");
    lblUnidade_ = NovoRotulo(pnlCampos(), "lblUnidade");
    lay->addRow(QStringLiteral("Qt. Movimentar:"), lblQt_);
    lay->addRow(QStringLiteral("A Definir:"), lblADefinir_);
    lay->addRow(QStringLiteral("Descrição:"), lblDescricao_);
    lay->addRow(QStringLiteral("Unidade:"), lblUnidade_);
    edtQuantidade_ = NovoControle<QLineEdit>(pnlCampos(), "edtQuantidade");
    // Stays hidden until EnterNaLinha opens it, which happens only when a launched item is being
    // edited.
    edtQuantidade_->hide();
    lay->addRow(edtQuantidade_);
    // An EAbort raised while the value is applied or the split is concluded ends here, so the
    // dialog stays open and the exception doesn't leave through Qt's signal delivery.
    connect(edtQuantidade_, &QLineEdit::returnPressed, this, [this] {
        try {
            InformaQuantidade(leQuantidade(edtQuantidade_->text()));
        } catch (const EAbort &) {
        }
    });
    // The order must match the enum Coluna, because cells are read and written by those indexes:
    // PK is 3, the launched quantity 4.
    grid()->SetColunas({QStringLiteral("Descrição"), QStringLiteral("Validade"), QStringLiteral("Estoque"), QStringLiteral("PK"),
                        QStringLiteral("Qt.Lançado"), QStringLiteral("Mostruário"), QStringLiteral("Confirmado")});
}

void TFormEstInformaLote::SetParametros(int codigo, Currency quantidade, const QString &flagQt, int lotePreSelecionado,
                                       int codLancado)
{
    codigo_ = codigo;
    quantidade_ = quantidade;
    flagQt_ = flagQt.trimmed().toUpper();
    preSelecionado_ = lotePreSelecionado;
    codLancado_ = codLancado;
    // The sign gives the direction: -5 means five units leaving. Everything shown or compared
    // afterwards uses the absolute value, 5; a zero quantity counts as entering.
    sai_ = quantidade < Currency(0);
}

// The rows are loaded here and not in the constructor because SetParametros is called between the
// two.
void TFormEstInformaLote::FormShow()
{
    TFormRegLancto::FormShow();
    Carrega();
}

Currency TFormEstInformaLote::celula(int coluna, int linha) const { return leQuantidade(grid()->Cells(coluna, linha)); }

// Row 0 is the header, so the sum starts at 1. It is taken from the cells at each call, so an
// edited row counts at once.
Currency TFormEstInformaLote::lancado() const
{
    Currency t;
    for (int r = 1; r < grid()->RowCount(); ++r) t += celula(ColLancado, r);
    return t;
}

// With -10 launched and 4 and 3 in the rows it shows 3; assigning more than 10 makes it negative.
void TFormEstInformaLote::atualizaADefinir()
{
    lblADefinir_->setText(est_TextoQuantidade(quantidade_.abs() - lancado()));
}

// Rebuilds the whole grid, so quantities typed but not concluded give way to those
// est_LotesParaDivisao returns.
void TFormEstInformaLote::Carrega()
{
    MsgStatus(QStringLiteral("Aguarde, atualizando..."), 0);
    grid()->Limpar();
    TQuery p;
    p.SetSQL(QStringLiteral("SELECT nome, un FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), codigo_);
    p.Open();
    un_ = p.IsEmpty() ? QString() : p.Fields(1).AsString().trimmed();
    lblDescricao_->setText(QStringLiteral("%1.%2").arg(codigo_).arg(p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed()));
    lblUnidade_->setText(un_);
    lblQt_->setText(est_TextoQuantidade(quantidade_.abs()));

    bool temValidade = false, temConfirmado = false;
    // 0 is the header's row, so it can stand for "not found": when the preselected lot isn't in
    // the list, the grid's selection is left alone.
    int linhaPre = 0;
    for (const tLinhaLote &l : est_LotesParaDivisao(codigo_, flagQt_, sai_, codLancado_)) {
        if (l.validade.isValid()) temValidade = true;
        if (!l.confirmado.isZero()) temConfirmado = true;
        // linhas() reads these texts back, so the date format and the word "Sim" must stay the
        // same in both places.
        const int r = grid()->Adicionar({l.descricao,
                                         l.validade.isValid() ? l.validade.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                         est_TextoQuantidade(l.estoque), QString::number(l.lote),
                                         l.lancado.isZero() ? QString() : est_TextoQuantidade(l.lancado),
                                         l.mostruario ? QStringLiteral("Sim") : QStringLiteral("Não"),
                                         l.confirmado.isZero() ? QString() : est_TextoQuantidade(l.confirmado)});
        if (l.lote == preSelecionado_) linhaPre = r;
    }
    grid()->setColumnHidden(ColValidade, !temValidade);
    grid()->setColumnHidden(ColEstoque, !sai_);
    // Hidden but needed: linhas() takes the lot's code from this column.
    grid()->setColumnHidden(ColPK, true);
    // Without a launched item one lot takes the whole quantity, so there is nothing to edit here.
    // The hidden cell still carries the value from EnterNaLinha to btnF7Click.
    grid()->setColumnHidden(ColLancado, codLancado_ == 0);
    grid()->setColumnHidden(ColConfirmado, !(sai_ && temConfirmado));
    lblADefinir_->setVisible(codLancado_ != 0);
    if (linhaPre > 0) grid()->SetRow(linhaPre);
    atualizaADefinir();
    carregado_ = true;
    MsgStatus();
}

void TFormEstInformaLote::EnterNaLinha()
{
    if (grid()->Vazia()) return;
    if (codLancado_ == 0) {
        if (!pergunta(QStringLiteral("Dados OK?"))) return;
        // The other rows are emptied first; otherwise a second choice after a refusal would be
        // added to the first and the total would pass the quantity.
        for (int r = 1; r < grid()->RowCount(); ++r) grid()->SetCells(ColLancado, r, QString());
        grid()->SetCells(ColLancado, grid()->Row(), est_TextoQuantidade(quantidade_.abs()));
        btnF7Click();
        return;
    }
    // The typed value replaces the row's, so what the row already holds is given back to the
    // suggestion: of 10, with 4 here and 3 elsewhere, 10 - 7 + 4 = 7. When the other rows alone
    // exceed the quantity, the suggestion is 0.
    Currency resta = quantidade_.abs() - lancado() + celula(ColLancado, grid()->Row());
    if (resta < Currency(0)) resta = Currency(0);
    edtQuantidade_->setText(est_TextoQuantidade(resta));
    edtQuantidade_->show();
    edtQuantidade_->setFocus();
}

void TFormEstInformaLote::InformaQuantidade(Currency quantidade)
{
    edtQuantidade_->hide();
    if (grid()->Vazia()) return;
    grid()->SetCells(ColLancado, grid()->Row(), quantidade.isZero() ? QString() : est_TextoQuantidade(quantidade));
    atualizaADefinir();
    // Only an exact total concludes the split; with less or more assigned the dialog stays open
    // for further editing.
    if (lancado() == quantidade_.abs()) btnF7Click();
}

// After the registration loteAtual() holds the lot, whether new or already there. Its code becomes
// the preselected one so that the reload places the cursor on it; a cancelled registration leaves
// the grid untouched.
void TFormEstInformaLote::btnF5Click()
{
    if (sai_) return;
    TFormEstInformaLoteReg reg(codigo_, this);
    Dialogos::Executa(reg);
    if (!reg.Gravado()) return;
    preSelecionado_ = loteAtual().codigo;
    Carrega();
}

// Returns true for the keys handled here and passes the rest to the base, including F5 when stock
// is leaving.
bool TFormEstInformaLote::FormKeyDown(int tecla, Qt::KeyboardModifiers m)
{
    if (tecla == Qt::Key_F5 && !sai_) {
        btnF5Click();
        return true;
    }
    if (tecla == Qt::Key_E && (m & Qt::ControlModifier)) {
        if (grid()->Vazia()) Aviso(QStringLiteral("Registro não selecionado."));
        est_MostraSaldoItem(codigo_);
        return true;
    }
    // Enter chooses a row only while the grid has the focus, so that Enter in the quantity edit
    // still confirms the typed value.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grid()->hasFocus()) {
        EnterNaLinha();
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, m);
}

// The grid's rows as the split rules read them, and back.
QList<tLinhaLote> TFormEstInformaLote::linhas() const
{
    QList<tLinhaLote> r;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        // An empty grid must give an empty list, not a lot with code 0 made from a blank row.
        if (grid()->Vazia()) break;
        tLinhaLote x;
        x.lote = grid()->Cells(ColPK, l).toInt();
        x.descricao = grid()->Cells(ColDescricao, l);
        // A blank cell gives an invalid date, the same state Carrega wrote it from.
        x.validade = QDate::fromString(grid()->Cells(ColValidade, l), QStringLiteral("dd/MM/yyyy"));
        x.estoque = celula(ColEstoque, l);
        x.lancado = celula(ColLancado, l);
        x.confirmado = celula(ColConfirmado, l);
        x.mostruario = grid()->Cells(ColMostruario, l) == QLatin1String("Sim");
        r << x;
    }
    return r;
}

// Concludes the split on a copy of the rows. Finalizado() turns true only after the rules have
// returned normally, so a refusal, or closing the dialog, leaves it false.
void TFormEstInformaLote::btnF7Click()
{
    QList<tLinhaLote> rows = linhas();
    // The list counts from 0 and the grid from 1, so grid row 3 is rows[2]; -1 says that there is
    // no current row.
    const int atual = rows.isEmpty() ? -1 : grid()->Row() - 1;
    int recusada = -1;
    try {
        est_ConcluiDivisaoLote(codigo_, quantidade_, codLancado_, rows, atual,
                               [](const QString &motivo) { return LiberacaoSupervisor(motivo); }, &recusada);
    } catch (...) {
        // a refused row shows what the rules put back
        for (int i = 0; i < rows.size(); ++i)
            if (celula(ColLancado, i + 1) != rows[i].lancado)
                grid()->SetCells(ColLancado, i + 1, est_TextoQuantidade(rows[i].lancado));
        // the row above its balance is the one to correct
        if (recusada >= 0) grid()->SetRow(recusada + 1);
        else if (atual >= 0) grid()->SetRow(atual + 1);
        atualizaADefinir();
        // Passed on after the grid is put right, so the caller learns of the refusal; accept()
        // isn't reached and the dialog stays open.
        throw;
    }
    finalizado_ = true;
    accept();
}

// ------------------------------------------------------------------ lot registration

TFormEstInformaLoteReg::TFormEstInformaLoteReg(int produto, QWidget *parent) : TFormConfRelat2(parent), produto_(produto)
{
    setWindowTitle(QStringLiteral("Atenção"));
    auto *lay = new QFormLayout(pnlCampos());
    auto *titulo = NovoRotulo(pnlCampos(), "lblTitulo", QStringLiteral("Cadastramento de Lote"));
    lay->addRow(titulo);
    edtDescricao = NovoControle<QLineEdit>(pnlCampos(), "edtDescricao");
    edtDescricao->setMaxLength(30);
    edtValidade = NovoControle<TEditDate>(pnlCampos(), "edtValidade");
    chkBloqueia = NovaCaixa(pnlCampos(), "chkBloqueia", QStringLiteral("Bloquear Lote para venda ( apenas mostruário)."));
    lay->addRow(QStringLiteral("Descrição:"), edtDescricao);
    lay->addRow(QStringLiteral("Validade:"), edtValidade);
    lay->addRow(chkBloqueia);
    setPergunta(QString(QChar(0)));
}

// Finds or creates the typed lot, with three outcomes: a lot that already has a row in this branch
// is reused after a message, one known only in other branches gains a row here, and an unknown one
// is created with its row.
void TFormEstInformaLoteReg::ProcessarRelat()
{
    VerificaEdits({edtDescricao}, {QStringLiteral("Descrição")});
    b_LoteItem &l = loteAtual();
    // loteAtual() is shared, so the fields of the previous lot are cleared first. The code stays
    // -1 until the lot is found or written.
    l = b_LoteItem{};
    l.codigo = -1;
    // The search below compares names by equality, so spaces at the ends and lower case are
    // removed: " a1 " becomes "A1".
    l.nome = edtDescricao->text().trimmed().toUpper();
    l.bloqVenda = chkBloqueia->isChecked();
    // An incomplete or invalid date means a lot without expiry, stored as null.
    const QDate validade = edtValidade->Completa() ? edtValidade->Data() : QDate();
    l.dtValid = validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const int filial = SessaoAtual().codFilial;

    // the same lot of the product, in any branch
    TQuery q;
    // The second column is 1 when one of the lot's rows belongs to this branch: with rows only in
    // branches 2 and 3, branch 1 gets 0. The missing date needs IS NULL because in SQL an equality
    // with null never matches. If several lots fit, the lowest code comes first and is the one
    // used.
    q.SetSQL(QStringLiteral("SELECT l.codigo, MAX(CASE WHEN q.codfil = :f THEN 1 ELSE 0 END) FROM estlote l INNER JOIN estqt q "
                            "ON q.lote = l.codigo WHERE l.nome = :n AND %1 AND q.codprod = :p GROUP BY l.codigo ORDER BY 1")
                 .arg(validade.isValid() ? QStringLiteral("l.dtvalid = :v") : QStringLiteral("l.dtvalid IS NULL")));
    q.Param(QStringLiteral("f"), filial).Param(QStringLiteral("n"), l.nome).Param(QStringLiteral("p"), produto_);
    // The parameter exists only in the dated form of the condition.
    if (validade.isValid()) q.Param(QStringLiteral("v"), QDateTime(validade, QTime(0, 0)));
    q.Open();
    int lote = 0;
    if (!q.IsEmpty()) {
        lote = q.Fields(0).AsInteger();
        if (q.Fields(1).AsInteger() == 1) {
            MsgAlerta(QStringLiteral("Lote já cadastrado."));
            l.codigo = lote;
            gravado_ = true;
            accept();
            return;
        }
    }
    // Both inserts share one transaction, so that a failure in the second doesn't leave a lot
    // without its stock row.
    EmTransacao([&] {
        if (lote == 0) {
            lote = SQL_PegaNumero(QStringLiteral("ESTLOTE"));
            SQL_Executa(QStringLiteral("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt, inativar, flagbloqvenda) "
                                       "VALUES (:c, :n, :v, %1, :u, '0', :b)")
                            .arg(Dados().dialeto().agora()),
                        {{QStringLiteral("c"), lote},
                         {QStringLiteral("n"), l.nome},
                         {QStringLiteral("v"), validade.isValid() ? QVariant(QDateTime(validade, QTime(0, 0))) : QVariant()},
                         {QStringLiteral("u"), SessaoAtual().codUsuario},
                         {QStringLiteral("b"), l.bloqVenda ? QStringLiteral("1") : QStringLiteral("0")}});
        }
        // The zero quantities tie the lot to the product and the branch; the search above joins
        // estqt and wouldn't find the lot without this row.
        SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (:p, :f, 0, 0, :l)"),
                    {{QStringLiteral("p"), produto_}, {QStringLiteral("f"), filial}, {QStringLiteral("l"), lote}});
    });
    // Set after the transaction, so the shared code never names a lot whose inserts failed.
    l.codigo = lote;
    gravado_ = true;
    accept();
}

// ------------------------------------------------------------------ size and colour

TFormEstInformaGradeCorComposto::TFormEstInformaGradeCorComposto(int codigo, Currency quantidade, QWidget *parent)
    : TFormConfRelat2(parent), codigo_(codigo), quantidade_(quantidade)
{
    setWindowTitle(QStringLiteral("Definição Grade/Cor"));
    setPergunta(QStringLiteral("Confirma o lançamento efetuado?"));
    auto *lay = new QVBoxLayout(pnlCampos());
    TQuery p;
    p.SetSQL(QStringLiteral("SELECT nome, un FROM estoque WHERE codigo = :c"));
    p.Param(QStringLiteral("c"), codigo);
    p.Open();
    // A unit without decimals makes the remainder and the typed cells show as whole numbers.
    inteira_ = est_CasasDecimaisQt(p.IsEmpty() ? QString() : p.Fields(1).AsString()) == 0;
    auto *titulo = new QLabel(p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed(), pnlCampos());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    lay->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    auto *lblQt = new QLabel(QStringLiteral("Quant.: %1").arg(est_TextoQuantidade(quantidade)), pnlCampos());
    lblQt->setObjectName(QStringLiteral("lblQuant"));
    lblADefinir_ = NovoRotulo(pnlCampos(), "lblADefinir");
    linha->addWidget(lblQt);
    linha->addWidget(lblADefinir_);
    linha->addStretch();
    lay->addLayout(linha);
    grid = new tGrade(pnlCampos());
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Grade"), QStringLiteral("Cor"), QStringLiteral("Cód.Barras"), QStringLiteral("Quantidade"),
                      QStringLiteral("Cód.Grade"), QStringLiteral("Cód.Cor"), QStringLiteral("Saldo")});
    // The two hidden codes identify the size and colour when ProcessarRelat reads the rows back.
    grid->setColumnHidden(ColCodGrade, true);
    grid->setColumnHidden(ColCodCor, true);
    lay->addWidget(grid);

    TQuery q;
    // One row per size and colour, whatever the lots. The balance adds qtl and qtd of the
    // session's branch only, null as 0: rows of 3 and null and of 1 and 1 here, with 9 elsewhere,
    // give 5. A combination held only in other branches is still listed, with 0, and a null
    // `ativo` counts as active.
    q.SetSQL(QStringLiteral("SELECT q.grade, MAX(g.nome) AS nomegrade, q.cor, MAX(c.nome) AS nomecor, "
                            "SUM(CASE WHEN q.codfil = :f THEN COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) ELSE 0 END) AS saldo "
                            "FROM estqt q LEFT JOIN grade g ON g.codigo = q.grade LEFT JOIN cor c ON c.codigo = q.cor "
                            "WHERE q.codprod = :p AND q.grade > 0 AND (q.ativo IS NULL OR q.ativo <> 'N') "
                            "GROUP BY q.grade, q.cor ORDER BY q.grade, MAX(c.nome)"));
    q.Param(QStringLiteral("f"), SessaoAtual().codFilial).Param(QStringLiteral("p"), codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int g = q.Fields(0).AsInteger(), c = q.Fields(2).AsInteger();
        grid->Adicionar({q.Fields(1).AsString().trimmed(), q.Fields(3).AsString().trimmed(), est_MontaCodBarGradeCor(codigo, g, c),
                         QString(), QString::number(g), QString::number(c), est_TextoQuantidade(q.Fields(4).AsCurrency())});
    }
    if (grid->RowCount() > 1) grid->SetRow(1);
    atualizaADefinir();
}

Currency TFormEstInformaGradeCorComposto::total() const
{
    Currency t;
    for (int r = 1; r < grid->RowCount(); ++r) t += leQuantidade(grid->Cells(ColQuantidade, r));
    return t;
}

// Blue while something is left, red once the quantity is exceeded: 12 assigned of 10 shows -2 in
// red.
void TFormEstInformaGradeCorComposto::atualizaADefinir()
{
    const Currency resta = quantidade_ - total();
    lblADefinir_->setText(QStringLiteral("| A definir: %1").arg(inteira_ ? QString::number(resta.toInt()) : CurrToStr2(3, resta)));
    QPalette pal = lblADefinir_->palette();
    // At zero the colour comes from the dialog's palette, since the label's own may still hold the
    // red or blue of an earlier call.
    pal.setColor(QPalette::WindowText, resta < Currency(0)   ? QColor(Qt::red)
                                       : resta > Currency(0) ? QColor(Qt::blue)
                                                             : palette().color(QPalette::WindowText));
    lblADefinir_->setPalette(pal);
}

// The value replaces the current row's, and zero blanks the cell. Reaching the exact total presses
// OK.
void TFormEstInformaGradeCorComposto::InformaQuantidade(Currency quantidade)
{
    if (grid->Vazia()) return;
    grid->SetCells(ColQuantidade, grid->Row(), quantidade.isZero() ? QString() : textoQt(quantidade, inteira_));
    atualizaADefinir();
    if (total() == quantidade_) btnOkClick();
}

void TFormEstInformaGradeCorComposto::ProcessarRelat()
{
    const Currency t = total();
    if (t != quantidade_)
        Aviso(QStringLiteral("Quantidade lançada não confere com a informada.\n       Lançada: %1\n       Informada: %2")
                  .arg(est_TextoQuantidade(t), est_TextoQuantidade(quantidade_)));
    QList<b_GradesCorItem> &lista = gradesCorLancadas();
    // The list is shared, so entries of an earlier confirmation are dropped before the rows are
    // added.
    lista.clear();
    for (int r = 1; r < grid->RowCount(); ++r) {
        const Currency qt = leQuantidade(grid->Cells(ColQuantidade, r));
        // Blank and zero rows aren't part of the split, nor are negative ones.
        if (qt <= Currency(0)) continue;
        lista << b_GradesCorItem{grid->Cells(ColCodGrade, r).toInt(), grid->Cells(ColCodCor, r).toInt(),
                                 grid->Cells(ColGrade, r), grid->Cells(ColCor, r), qt};
        // A row that covers its quantity adds its whole balance to the total: 5 asked with 8 in
        // stock adds 8. One that doesn't, 5 asked with 3 in stock, only raises the insufficient
        // flag.
        const Currency saldo = leQuantidade(grid->Cells(ColSaldo, r));
        if (saldo < qt)
            saldoGradeCorInsuficiente() = true;
        else
            saldoGradeCorTotal() += saldo;
    }
    confirmado_ = true;
    accept();
}

// ------------------------------------------------------------------ requests

void InstalaDialogosLote()
{
    // The dialog lives for one request, and true means that the split was concluded. Closing it
    // any other way gives false.
    SetDialogoLote([](int codigo, Currency quantidade, const QString &flagQt, int preSelecionado, int codLancado) {
        TFormEstInformaLote f(TFormPadrao::JanelaPrincipal());
        f.SetParametros(codigo, quantidade, flagQt, preSelecionado, codLancado);
        Dialogos::Executa(f);
        return f.Finalizado();
    });
    SetDialogoGradeCorComposto([](int codigo, Currency quantidade) {
        TFormEstInformaGradeCorComposto f(codigo, quantidade, TFormPadrao::JanelaPrincipal());
        Dialogos::Executa(f);
        return !gradesCorLancadas().isEmpty();
    });
}
