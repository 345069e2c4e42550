#include "stock/dialogos/DialogosLote.h"

#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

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

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace {

Currency leQuantidade(const QString &t) { return t.trimmed().isEmpty() ? Currency(0) : StrToCurr2(t); }

QString textoQt(Currency q, bool inteira) { return inteira ? QString::number(q.toInt()) : est_TextoQuantidade(q); }

} // namespace

// ------------------------------------------------------------------ lots

TFormEstInformaLote::TFormEstInformaLote(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Definições de Lote"));
    SetNoTransaction();
    auto *lay = new QFormLayout(pnlCampos());
    lblQt_ = new QLabel(pnlCampos());
    lblQt_->setObjectName(QStringLiteral("lblQtMovimentar"));
    lblADefinir_ = new QLabel(pnlCampos());
    lblADefinir_->setObjectName(QStringLiteral("lblADefinir"));
    lblDescricao_ = new QLabel(pnlCampos());
    lblDescricao_->setObjectName(QStringLiteral("lblDescricao"));
    lblUnidade_ = new QLabel(pnlCampos());
    lblUnidade_->setObjectName(QStringLiteral("lblUnidade"));
    lay->addRow(QStringLiteral("Qt. Movimentar:"), lblQt_);
    lay->addRow(QStringLiteral("A Definir:"), lblADefinir_);
    lay->addRow(QStringLiteral("Descrição:"), lblDescricao_);
    lay->addRow(QStringLiteral("Unidade:"), lblUnidade_);
    edtQuantidade_ = new QLineEdit(pnlCampos());
    edtQuantidade_->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade_->hide();
    lay->addRow(edtQuantidade_);
    connect(edtQuantidade_, &QLineEdit::returnPressed, this, [this] {
        try {
            InformaQuantidade(leQuantidade(edtQuantidade_->text()));
        } catch (const EAbort &) {
        }
    });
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
    sai_ = quantidade < Currency(0);
}

void TFormEstInformaLote::FormShow()
{
    TFormRegLancto::FormShow();
    Carrega();
}

Currency TFormEstInformaLote::celula(int coluna, int linha) const { return leQuantidade(grid()->Cells(coluna, linha)); }

Currency TFormEstInformaLote::lancado() const
{
    Currency t;
    for (int r = 1; r < grid()->RowCount(); ++r) t += celula(ColLancado, r);
    return t;
}

void TFormEstInformaLote::atualizaADefinir()
{
    lblADefinir_->setText(est_TextoQuantidade(quantidade_.abs() - lancado()));
}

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

    const bool todas = tConfig::Liga(QStringLiteral("Est_exibeQuantConAuxTotFil"));
    const QString col = flagQt_ == QLatin1String("D") ? QStringLiteral("qtd") : QStringLiteral("qtl");
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT l.codigo, l.nome, l.dtvalid, l.flagbloqvenda, SUM(COALESCE(q.qtl, 0)) AS qtl, "
                            "SUM(COALESCE(q.qtd, 0)) AS qtd FROM estlote l INNER JOIN estqt q ON q.lote = l.codigo "
                            "AND q.codprod = :c%1 WHERE (l.inativar IS NULL OR l.inativar <> '1') GROUP BY l.codigo, l.nome, "
                            "l.dtvalid, l.flagbloqvenda ORDER BY l.dtvalid, %2 DESC, l.nome, l.codigo")
                 .arg(todas ? QString() : QStringLiteral(" AND q.codfil = :f"), col));
    q.Param(QStringLiteral("c"), codigo_);
    if (!todas) q.Param(QStringLiteral("f"), SessaoAtual().codFilial);
    q.Open();
    const b_ItensLancSeq *jaLancados = nullptr;
    for (const auto &i : lotesLancados())
        if (i.codigo == codigo_) jaLancados = &i;
    const b_ItensLancSeq *doItem = nullptr;
    if (codLancado_ != 0)
        for (const auto &i : itensLancados())
            if (i.codigo == codLancado_) doItem = &i;
    bool temValidade = false, temConfirmado = false;
    int linhaPre = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int lote = q.Fields(0).AsInteger();
        Currency saldo = q.FieldByName(col).AsCurrency();
        if (sai_ && !tConfig::Est_LoteNegativo() && saldo <= Currency(0)) continue;
        Currency confirmado;
        if (sai_ && jaLancados)
            for (const auto &l : jaLancados->lotes)
                if (l.codigo == lote) confirmado = l.quantidade;
        if (!confirmado.isZero()) temConfirmado = true;
        Currency noItem;
        if (doItem)
            for (const auto &l : doItem->lotes)
                if (l.codigo == lote) noItem = l.quantidade;
        const QDate validade = q.Fields(2).AsDate();
        if (validade.isValid()) temValidade = true;
        const int r = grid()->Adicionar({q.Fields(1).AsString().trimmed(),
                                         validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                         est_TextoQuantidade(saldo - confirmado), QString::number(lote),
                                         noItem.isZero() ? QString() : est_TextoQuantidade(noItem),
                                         q.Fields(3).AsString().trimmed() == QLatin1String("1") ? QStringLiteral("Sim")
                                                                                                 : QStringLiteral("Não"),
                                         confirmado.isZero() ? QString() : est_TextoQuantidade(confirmado)});
        if (lote == preSelecionado_) linhaPre = r;
    }
    grid()->setColumnHidden(ColValidade, !temValidade);
    grid()->setColumnHidden(ColEstoque, !sai_);
    grid()->setColumnHidden(ColPK, true);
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
        for (int r = 1; r < grid()->RowCount(); ++r) grid()->SetCells(ColLancado, r, QString());
        grid()->SetCells(ColLancado, grid()->Row(), est_TextoQuantidade(quantidade_.abs()));
        btnF7Click();
        return;
    }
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
    if (lancado() == quantidade_.abs()) btnF7Click();
}

void TFormEstInformaLote::btnF5Click()
{
    if (sai_) return;
    TFormEstInformaLoteReg reg(codigo_, this);
    Dialogos::Executa(reg);
    if (!reg.Gravado()) return;
    preSelecionado_ = loteAtual().codigo;
    Carrega();
}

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
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grid()->hasFocus()) {
        EnterNaLinha();
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, m);
}

void TFormEstInformaLote::btnF7Click()
{
    const int atual = grid()->Row();
    if (!quantidade_.isZero() && lancado() != quantidade_.abs())
        Aviso(QStringLiteral("Quantidade lançada não confere com o movimentado."));
    if (sai_) {
        QString liberacao;
        bool mostruario = false;
        const QDate validadeAtual = QDate::fromString(grid()->Cells(ColValidade, atual), QStringLiteral("dd/MM/yyyy"));
        for (int r = 1; r < grid()->RowCount(); ++r) {
            if (grid()->Cells(ColMostruario, atual) == QLatin1String("Sim")) {
                liberacao = QStringLiteral("Lote de mostruário, bloqueado para venda.");
                mostruario = true;
            }
            const Currency qt = celula(ColLancado, r), estoque = celula(ColEstoque, r);
            if (!tConfig::Est_LoteNegativo() && qt > estoque) {
                grid()->SetRow(r);
                grid()->SetCells(ColLancado, r, QStringLiteral("0"));
                atualizaADefinir();
                Aviso(QStringLiteral("Quantidade lançada maior que a disponível."));
            }
            // an earlier lot that this split still leaves with stock
            const QDate validade = QDate::fromString(grid()->Cells(ColValidade, r), QStringLiteral("dd/MM/yyyy"));
            if (validade.isValid() && validadeAtual.isValid() && validade < validadeAtual && estoque - qt > Currency(0))
                liberacao = QStringLiteral("Há lote com vencimento anterior ao selecionado.");
        }
        if (!liberacao.isEmpty()) {
            const int supervisor = LiberacaoSupervisor(liberacao);
            bool liberado = supervisor > 0;
            if (liberado && mostruario && !ChecaAcesso(QStringLiteral("nDavLiberarLoteMostruario"), false, supervisor)) {
                MsgAlerta(QStringLiteral("Não é possível atender a solicitação - Área Restrita.\nPara ativação entre em contato "
                                         "com o Administrador do Sistema."));
                liberado = false;
            }
            if (!liberado) {
                grid()->SetCells(ColLancado, atual, QStringLiteral("0"));
                atualizaADefinir();
                Aviso(QStringLiteral("Operação não confirmada."));
            }
        }
    }
    QList<b_LoteItem> doItem;
    for (int r = 1; r < grid()->RowCount(); ++r) {
        const Currency qt = celula(ColLancado, r);
        if (qt <= Currency(0)) continue;
        const int lote = grid()->Cells(ColPK, r).toInt();
        est_LoteItemLanc(codigo_, lote, qt);
        b_LoteItem l;
        l.codigo = lote;
        l.nome = grid()->Cells(ColDescricao, r);
        l.dtValid = grid()->Cells(ColValidade, r);
        l.quantidade = qt;
        l.bloqVenda = grid()->Cells(ColMostruario, r) == QLatin1String("Sim");
        doItem << l;
    }
    b_LoteItem &a = loteAtual();
    a = b_LoteItem{};
    if (!grid()->Vazia()) {
        a.codigo = grid()->Cells(ColPK, atual).toInt();
        a.nome = grid()->Cells(ColDescricao, atual);
        a.dtValid = grid()->Cells(ColValidade, atual);
        a.saldo = celula(ColEstoque, atual);
        a.bloqVenda = grid()->Cells(ColMostruario, atual) == QLatin1String("Sim");
    }
    if (codLancado_ != 0) {
        const int i = est_IndiceItemLanc(codLancado_);
        if (i >= 0) itensLancados()[i].lotes = doItem;
    }
    finalizado_ = true;
    accept();
}

// ------------------------------------------------------------------ lot registration

TFormEstInformaLoteReg::TFormEstInformaLoteReg(int produto, QWidget *parent) : TFormConfRelat2(parent), produto_(produto)
{
    setWindowTitle(QStringLiteral("Atenção"));
    auto *lay = new QFormLayout(pnlCampos());
    auto *titulo = new QLabel(QStringLiteral("Cadastramento de Lote"), pnlCampos());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    lay->addRow(titulo);
    edtDescricao = new QLineEdit(pnlCampos());
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(30);
    edtValidade = new TEditDate(pnlCampos());
    edtValidade->setObjectName(QStringLiteral("edtValidade"));
    chkBloqueia = new QCheckBox(QStringLiteral("Bloquear Lote para venda ( apenas mostruário)."), pnlCampos());
    chkBloqueia->setObjectName(QStringLiteral("chkBloqueia"));
    lay->addRow(QStringLiteral("Descrição:"), edtDescricao);
    lay->addRow(QStringLiteral("Validade:"), edtValidade);
    lay->addRow(chkBloqueia);
    setPergunta(QString(QChar(0)));
}

void TFormEstInformaLoteReg::ProcessarRelat()
{
    VerificaEdits({edtDescricao}, {QStringLiteral("Descrição")});
    b_LoteItem &l = loteAtual();
    l = b_LoteItem{};
    l.codigo = -1;
    l.nome = edtDescricao->text().trimmed().toUpper();
    l.bloqVenda = chkBloqueia->isChecked();
    const QDate validade = edtValidade->Completa() ? edtValidade->Data() : QDate();
    l.dtValid = validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const int filial = SessaoAtual().codFilial;

    // the same lot of the product, in any branch
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT l.codigo, MAX(CASE WHEN q.codfil = :f THEN 1 ELSE 0 END) FROM estlote l INNER JOIN estqt q "
                            "ON q.lote = l.codigo WHERE l.nome = :n AND %1 AND q.codprod = :p GROUP BY l.codigo ORDER BY 1")
                 .arg(validade.isValid() ? QStringLiteral("l.dtvalid = :v") : QStringLiteral("l.dtvalid IS NULL")));
    q.Param(QStringLiteral("f"), filial).Param(QStringLiteral("n"), l.nome).Param(QStringLiteral("p"), produto_);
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
    TransacaoSql t;
    try {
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
        SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, lote) VALUES (:p, :f, 0, 0, :l)"),
                    {{QStringLiteral("p"), produto_}, {QStringLiteral("f"), filial}, {QStringLiteral("l"), lote}});
        t.Confirma();
    } catch (...) {
        t.Cancela(true);
        throw;
    }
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
    inteira_ = est_CasasDecimaisQt(p.IsEmpty() ? QString() : p.Fields(1).AsString()) == 0;
    auto *titulo = new QLabel(p.IsEmpty() ? QString() : p.Fields(0).AsString().trimmed(), pnlCampos());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    lay->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    auto *lblQt = new QLabel(QStringLiteral("Quant.: %1").arg(est_TextoQuantidade(quantidade)), pnlCampos());
    lblQt->setObjectName(QStringLiteral("lblQuant"));
    lblADefinir_ = new QLabel(pnlCampos());
    lblADefinir_->setObjectName(QStringLiteral("lblADefinir"));
    linha->addWidget(lblQt);
    linha->addWidget(lblADefinir_);
    linha->addStretch();
    lay->addLayout(linha);
    grid = new tGrade(pnlCampos());
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Grade"), QStringLiteral("Cor"), QStringLiteral("Cód.Barras"), QStringLiteral("Quantidade"),
                      QStringLiteral("Cód.Grade"), QStringLiteral("Cód.Cor"), QStringLiteral("Saldo")});
    grid->setColumnHidden(ColCodGrade, true);
    grid->setColumnHidden(ColCodCor, true);
    lay->addWidget(grid);

    TQuery q;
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

void TFormEstInformaGradeCorComposto::atualizaADefinir()
{
    const Currency resta = quantidade_ - total();
    lblADefinir_->setText(QStringLiteral("| A definir: %1").arg(inteira_ ? QString::number(resta.toInt()) : CurrToStr2(3, resta)));
    QPalette pal = lblADefinir_->palette();
    pal.setColor(QPalette::WindowText, resta < Currency(0)   ? QColor(Qt::red)
                                       : resta > Currency(0) ? QColor(Qt::blue)
                                                             : palette().color(QPalette::WindowText));
    lblADefinir_->setPalette(pal);
}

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
    lista.clear();
    for (int r = 1; r < grid->RowCount(); ++r) {
        const Currency qt = leQuantidade(grid->Cells(ColQuantidade, r));
        if (qt <= Currency(0)) continue;
        lista << b_GradesCorItem{grid->Cells(ColCodGrade, r).toInt(), grid->Cells(ColCodCor, r).toInt(),
                                 grid->Cells(ColGrade, r), grid->Cells(ColCor, r), qt};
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

bool est_SolicitaLote(int codigo, const QString &flagQt, int codLancado, Currency quantidade)
{
    const QString flag = flagQt.trimmed().toUpper();
    if (flag != QLatin1String("L") && flag != QLatin1String("D"))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"FlagQt\" em est_SolicitaLote: '%1'.").arg(flagQt.trimmed()));
    const int preSelecionado = loteAtual().codigo;
    loteAtual() = b_LoteItem{};
    if (!CheckCadEstoque().controlaLote) return true;
    TFormEstInformaLote f(TFormPadrao::JanelaPrincipal());
    f.SetParametros(codigo, quantidade, flag, preSelecionado, codLancado);
    Dialogos::Executa(f);
    return f.Finalizado();
}

bool est_SolicitaGradeCorComposto(int codigo, Currency quantidade)
{
    gradesCorLancadas().clear();
    if (!tConfig::Est_GradeCor() || CheckCadEstoque().grade > 0) return true;
    TFormEstInformaGradeCorComposto f(codigo, quantidade, TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(f);
    return !gradesCorLancadas().isEmpty();
}
